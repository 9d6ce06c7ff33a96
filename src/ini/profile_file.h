#pragma once
// Profile (INI) files such as vardel.sch and the guild plan files, kept interchangeable with
// the files that the Windows functions WritePrivateProfileStringA and GetPrivateProfileStringA
// read and write: GBK text, section and key names matched ignoring the case of Latin
// letters, the first of duplicate sections and keys wins, and a write changes or inserts only
// its own line, so comments, blank lines and odd bytes elsewhere stay as they were.
//
// Usage: load once, read or write any number of keys in memory, save once.
//
//   std::optional<ProfileFile> file = loadProfileFile(path);  // a missing file loads empty
//   Text life = file ? file->read(section, key).value_or(Text()) : Text();
//
//   FileResult saved = updateProfileFile(path, [&](ProfileFile& file) {
//     file.write(section, key, value);
//     ...
//   });
//
// readProfileString and writeProfileString do the same for a single key.
//
// Names given to read and write lose leading and trailing spaces (spaces only, not TAB).
// Names and values end at a NUL byte, as the C strings of the Windows functions do.
// A section name that contains ']' is written but can never be found again; check names
// with isWritableSectionName first. Values are written verbatim: a value with a line break
// in it adds lines to the file, exactly as the Windows writer does.
//
// A file that starts with the UTF-16LE mark FF FE is read as UTF-16 and kept UTF-16 when
// saved; names, values and bytes() are GBK throughout.
//
// Even the const members update the section index they keep: a ProfileFile shared between
// threads needs a lock.
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ini/profile_lock.h"
#include "text/text.h"

namespace vardel {

class ProfileFile {
 public:
  // An empty file: what a missing file loads as.
  ProfileFile();

  // Finds the section headers once; reading and writing keys then touch only their section.
  static ProfileFile parse(std::string fileBytes);

  // The value as the Windows reader gives it (blanks around it dropped, one pair of outer
  // quotes removed); nullopt when the section or the key does not exist.
  std::optional<Text> read(std::string_view section, std::string_view key) const;
  // Whether a section of that name exists, matched as read() matches it.
  bool hasSection(std::string_view section) const;

  // Replaces the key's line with key=value (the key spelled as in the file) or inserts a new
  // line after the section's last key line; a missing section is appended at the end. A line
  // that already holds the value is left as it is spaced.
  void write(std::string_view section, std::string_view key, std::string_view value);

  // The name of every section header in file order, as a reader matches it (the header's
  // text up to its first ']', blanks trimmed); of names equal but for the case of Latin
  // letters only the first is reachable. Valid until the next write.
  std::vector<std::string_view> sectionNames() const;
  // The same names one by one, without a list of them all: onName(name) for each.
  void forEachSectionName(const std::function<void(std::string_view)>& onName) const;

  // The whole text, GBK. For a file without a byte-order mark these are its bytes.
  const std::string& bytes() const;
  // The same text as consecutive pieces, without joining them into one copy first; valid
  // until the next write or bytes().
  std::vector<std::string_view> pieces() const;

  bool isUtf16() const { return utf16_; }
  // A UTF-16 file as it goes to disk (FF FE and UTF-16LE); nullopt when the file held
  // characters that GBK cannot hold or broken UTF-16, which saving would destroy.
  std::optional<std::string> utf16Bytes() const;

 private:
  // The file is cut into chunks at the start of each header line; chunk 0 holds the lines
  // before the first header, which no name reaches. A chunk that has been written to keeps
  // its own copy of its text, so a write costs the size of its section, not of the file;
  // bytes() joins them again. Per section the file costs one offset and, once a second
  // section is looked up, a slot or two of the hash table: a file of nothing but headers
  // stays within a few times its size.

  friend std::optional<ProfileFile> loadProfileFile(const std::string& path, std::string* failure);
  // A file without the UTF-16 mark; chunkBegins holds 0, then the start of each header line.
  static ProfileFile fromChunkBegins(std::string text, std::vector<std::size_t> chunkBegins);

  std::size_t chunkCount() const { return begins_.size(); }
  std::string_view chunkText(std::size_t chunk) const;
  std::string_view sectionName(std::size_t chunk) const;
  std::optional<std::size_t> findSection(std::string_view trimmedName) const;
  void enterSection(std::size_t chunk, std::uint64_t hash) const;
  void indexKeys(std::size_t chunk) const;
  void buildSlots() const;
  void setChunkText(std::size_t chunk, std::string text);
  void replaceChunk(std::size_t chunk, std::string text);
  void appendSection(std::string_view section, std::string_view keyLine);
  void indexText();
  void indexChunks(std::vector<std::size_t> chunkBegins);
  void joinChunks() const;

  mutable std::string text_;
  // Where each chunk begins in text_; an unedited chunk ends where the next begins (or at the
  // end of text_). A chunk appended by a write begins at the end of text_.
  mutable std::vector<std::size_t> begins_;
  // The texts of the chunks written to, by chunk number.
  mutable std::map<std::size_t, std::string> edited_;
  // Finding the sections is one pass over the file; naming them all is put off: the first
  // lookup compares names in file order, and only a lookup of another section builds the
  // hash table (open addressing; only the first of equal names).
  mutable std::string lastFolded_;
  mutable std::size_t lastChunk_ = 0;
  mutable std::string lastAsked_;  // the name of that lookup as it was spelled
  mutable std::size_t lastAskedChunk_ = 0;
  mutable bool searchedOnce_ = false;
  mutable std::vector<std::uint64_t> slots_;
  mutable std::size_t sectionCount_ = 0;
  // A load reads every key of one section: the keys of the section read last are found in
  // one pass over it rather than one pass per key. Places, not views, so copies stay valid.
  struct IndexedKey {
    std::uint64_t keyHash;  // keyTag of the folded key
    std::size_t keyBegin;   // in the chunk's text
    std::size_t keyLength;
    std::size_t valueBegin;
    std::size_t valueLength;
  };
  mutable std::size_t indexedChunk_ = 0;  // 0: none (chunk 0 holds no section)
  mutable std::vector<IndexedKey> keyIndex_;
  bool utf16_ = false;
  bool lossy_ = false;
};

// False for names under which a written section could not be found again: a ']' character,
// a line break, a TAB or VT at either end, a lone GBK lead byte at the end, or a zero byte
// (the name would be cut there and stand for another).
bool isWritableSectionName(std::string_view name);

// A missing file gives an empty ProfileFile; a file that exists but cannot be read (a
// directory in the way, an I/O error) gives nullopt, and failure (when given) says why:
// "read PATH: REASON".
std::optional<ProfileFile> loadProfileFile(const std::string& path, std::string* failure = nullptr);

// Why a save failed, for the words the player is shown.
enum class SaveFailure {
  Other,      // the folder or the file could not be read or written
  Busy,       // another writer kept its turn for the whole wait
  NotGbkText  // a UTF-16 file with characters GBK cannot hold, which saving would destroy
};

// What became of a save: ok, or the step that failed and the system's word for it, as one
// line: "save PATH: STEP: REASON". Tests as a bool.
struct FileResult {
  bool ok = true;
  std::string failure;
  SaveFailure cause = SaveFailure::Other;
  explicit operator bool() const { return ok; }
};

using RenameFunction = int (*)(const char* from, const char* to);

// Writes a temporary file beside the target, flushes it to disk and renames it over the
// target. On any failure the temporary file is removed, the old file stays as it was and the
// result is not ok; a target that exists but that this user may not write is a failure too.
// A target that is a symlink stays one: the file it leads to is replaced, and the temporary
// file is written beside that file. Where the system allows, the temporary file has no name
// until it is complete, so a writer killed half way leaves nothing behind.
// `rename` is the replace step; tests pass one that fails.
FileResult saveProfileFileAtomically(const std::string& path, const ProfileFile& file, RenameFunction rename = nullptr);

// Loads the file, lets `change` write into it and saves it, all under the file's save lock
// (profile_lock.h), so that writers of this program never drop each other's changes. Not ok,
// with the file as it was, when the lock is not had within `patience`, when the file cannot
// be read, or when the save fails. Under the lock, the temporary files that writers of this
// file left behind when they were killed are removed.
FileResult updateProfileFile(const std::string& path, const std::function<void(ProfileFile&)>& change,
                             std::chrono::milliseconds patience = kProfileLockPatience);

// One key read from the file at path; empty when the file, the section or the key is missing.
Text readProfileString(const std::string& path, std::string_view section, std::string_view key);
// One key written to the file at path and saved; not ok when the file could not be read or
// saved.
FileResult writeProfileString(const std::string& path, std::string_view section, std::string_view key,
                              std::string_view value);

}  // namespace vardel
