#include "ini/profile_file.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "ini/profile_syntax.h"
#include "ini/profile_utf16.h"

namespace vardel {

using namespace profile;

namespace {

constexpr std::string_view kLineBreak = "\r\n";

// Where a key sits in a section's chunk, or where a new key line goes.
struct KeySearch {
  bool found = false;
  std::size_t lineStart = 0;
  std::size_t lineNext = 0;  // after the line's line break
  std::string_view fileKey;  // the key as spelled in the file
  std::string_view rawValue;
  std::size_t insertAt = 0;       // after the section's last key line, or after the header
  bool insertNeedsBreak = false;  // that line is the file's last and has no line break
};

// The first key line of the section whose key matches; comment and blank lines never do.
KeySearch findKey(std::string_view chunk, std::string_view foldedKey) {
  KeySearch search;
  const std::size_t headerEnd = lineEnd(chunk, 0);
  std::size_t pos = skipLineBreak(chunk, headerEnd);
  search.insertAt = pos;
  search.insertNeedsBreak = pos == headerEnd;
  while (pos < chunk.size()) {
    const std::size_t end = lineEnd(chunk, pos);
    const std::size_t next = skipLineBreak(chunk, end);
    std::size_t first = pos;
    while (first < end && isBlank(chunk[first])) ++first;
    if (first < end && chunk[first] != ';') {
      search.insertAt = next;
      search.insertNeedsBreak = next == end;
      const std::string_view line = chunk.substr(first, end - first);
      const std::size_t equals = line.find('=');
      if (equals != std::string_view::npos) {
        const std::string_view key = trimBlanks(line.substr(0, equals));
        if (foldedEquals(key, foldedKey)) {
          search.found = true;
          search.lineStart = pos;
          search.lineNext = next;
          search.fileKey = key;
          search.rawValue = line.substr(equals + 1);
          return search;
        }
      }
    }
    pos = next;
  }
  return search;
}

// A chunk keeps exactly one header line, its first; text written into it may add more.
bool holdsOneHeader(std::string_view chunk) {
  int headers = 0;
  bool firstAtStart = false;
  forEachHeader(chunk, 0, [&](std::size_t lineStart, std::size_t) {
    if (headers++ == 0) firstAtStart = lineStart == 0;
  });
  return headers == 1 && firstAtStart;
}

}  // namespace

ProfileFile::ProfileFile() { indexText(); }

ProfileFile ProfileFile::parse(std::string fileBytes) {
  ProfileFile file;
  if (startsWithUtf16Mark(fileBytes)) {
    Utf16Decoded decoded = decodeUtf16File(fileBytes);
    file.text_ = std::move(decoded.text);
    file.utf16_ = true;
    file.lossy_ = decoded.lossy;
  } else {
    file.text_ = std::move(fileBytes);
  }
  file.indexText();
  return file;
}

ProfileFile ProfileFile::fromChunkBegins(std::string text, std::vector<std::size_t> chunkBegins) {
  ProfileFile file;
  file.text_ = std::move(text);
  file.indexChunks(std::move(chunkBegins));
  return file;
}

void ProfileFile::indexText() {
  std::vector<std::size_t> chunkBegins{0};
  forEachHeader(text_, 0, [&](std::size_t lineStart, std::size_t) { chunkBegins.push_back(lineStart); });
  indexChunks(std::move(chunkBegins));
}

void ProfileFile::indexChunks(std::vector<std::size_t> chunkBegins) {
  begins_ = std::move(chunkBegins);
  begins_.shrink_to_fit();
  edited_.clear();
  lastFolded_.clear();
  lastChunk_ = 0;
  lastAskedChunk_ = 0;
  indexedChunk_ = 0;
  searchedOnce_ = false;
  slots_.clear();
  slots_.shrink_to_fit();
  sectionCount_ = 0;
}

namespace {

// A slot holds the chunk number in its low half and the high half of the name's hash in its
// upper half, so that a probe compares names only where the hashes agree, and a larger table
// places the entries again without reading their names; 0 is free.
constexpr std::uint64_t kChunkBits = 0xFFFFFFFFu;
std::uint64_t slotOf(std::size_t chunk, std::uint64_t hash) { return (hash & ~kChunkBits) | chunk; }
std::size_t chunkOf(std::uint64_t slot) { return static_cast<std::size_t>(slot & kChunkBits); }
bool hashMatches(std::uint64_t slot, std::uint64_t hash) { return ((slot ^ hash) & ~kChunkBits) == 0; }
std::size_t homeSlot(std::uint64_t hash, std::size_t mask) { return static_cast<std::size_t>(hash >> 32) & mask; }

}  // namespace

void ProfileFile::buildSlots() const {
  // Only the first of equal names takes a slot: size the table for the sections, but grow it
  // as they turn out to be many rather than sizing it for a file of many equal headers.
  std::size_t size = 16;
  while (size < chunkCount() * 2 && size < (std::size_t{1} << 16)) size *= 2;
  slots_.assign(size, 0);
  sectionCount_ = 0;
  std::string_view previous;
  for (std::size_t chunk = 1; chunk < chunkCount(); ++chunk) {
    // A run of equal headers (a file of nothing but "[" lines) costs a comparison each.
    const std::string_view name = sectionName(chunk);
    if (chunk > 1 && name == previous) continue;
    enterSection(chunk, nameHash(name));
    previous = name;
  }
}

// Enters the chunk unless an earlier section has the same name: only the first is reachable.
void ProfileFile::enterSection(std::size_t chunk, std::uint64_t hash) const {
  if ((sectionCount_ + 1) * 2 > slots_.size()) {
    // Twice the size, every entry again; all of them are different names, so order is free.
    std::vector<std::uint64_t> old(slots_.size() * 2, 0);
    old.swap(slots_);
    const std::size_t mask = slots_.size() - 1;
    for (std::uint64_t entry : old) {
      if (entry == 0) continue;
      std::size_t slot = homeSlot(entry, mask);
      while (slots_[slot] != 0) slot = (slot + 1) & mask;
      slots_[slot] = entry;
    }
  }
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t slot = homeSlot(hash, mask);; slot = (slot + 1) & mask) {
    const std::uint64_t other = slots_[slot];
    if (other == 0) {
      slots_[slot] = slotOf(chunk, hash);
      ++sectionCount_;
      return;
    }
    if (hashMatches(other, hash) && sameName(sectionName(chunk), sectionName(chunkOf(other)))) return;
  }
}

std::string_view ProfileFile::chunkText(std::size_t chunk) const {
  if (!edited_.empty()) {
    const auto edited = edited_.find(chunk);
    if (edited != edited_.end()) return edited->second;
  }
  const std::size_t end = chunk + 1 < begins_.size() ? begins_[chunk + 1] : text_.size();
  return std::string_view(text_).substr(begins_[chunk], end - begins_[chunk]);
}

std::string_view ProfileFile::sectionName(std::size_t chunk) const {
  const std::string_view text = chunkText(chunk);
  return headerName(text.substr(text.find('[') + 1));
}

std::vector<std::string_view> ProfileFile::sectionNames() const {
  std::vector<std::string_view> names;
  names.reserve(chunkCount() - 1);
  forEachSectionName([&](std::string_view name) { names.push_back(name); });
  return names;
}

void ProfileFile::forEachSectionName(const std::function<void(std::string_view)>& onName) const {
  for (std::size_t chunk = 1; chunk < chunkCount(); ++chunk) onName(sectionName(chunk));
}

std::optional<std::size_t> ProfileFile::findSection(std::string_view trimmedName) const {
  // A load asks for the same section once per key, spelled the same each time.
  if (lastAskedChunk_ != 0 && trimmedName == lastAsked_) return lastAskedChunk_;
  std::string folded = foldCase(trimmedName);
  if (lastChunk_ != 0 && folded == lastFolded_) return lastChunk_;
  std::optional<std::size_t> found;
  if (!searchedOnce_) {
    searchedOnce_ = true;
    for (std::size_t chunk = 1; chunk < chunkCount() && !found; ++chunk) {
      if (foldedEquals(sectionName(chunk), folded)) found = chunk;
    }
  } else {
    if (slots_.empty()) buildSlots();
    const std::uint64_t hash = nameHash(folded);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = homeSlot(hash, mask); slots_[slot] != 0; slot = (slot + 1) & mask) {
      const std::size_t chunk = chunkOf(slots_[slot]);
      if (hashMatches(slots_[slot], hash) && foldedEquals(sectionName(chunk), folded)) {
        found = chunk;
        break;
      }
    }
  }
  if (found) {
    lastFolded_ = std::move(folded);
    lastChunk_ = *found;
    lastAsked_.assign(trimmedName);
    lastAskedChunk_ = *found;
  }
  return found;
}

namespace {

// Tells the keys of a section apart before they are compared: the folded key's length and its
// first and last eight bytes. Only a filter on the scan of one section's keys, which no
// crafted key can make longer, so it needs no secret.
std::uint64_t keyTag(std::string_view folded) {
  std::uint64_t head = 0;
  std::uint64_t tail = 0;
  std::memcpy(&head, folded.data(), std::min<std::size_t>(folded.size(), 8));
  if (folded.size() > 8) std::memcpy(&tail, folded.data() + folded.size() - 8, 8);
  return head ^ (tail * 0x9E3779B97F4A7C15u) ^ folded.size();
}

}  // namespace

void ProfileFile::indexKeys(std::size_t chunk) const {
  indexedChunk_ = chunk;
  keyIndex_.clear();
  const std::string_view text = chunkText(chunk);
  // The same lines findKey matches: not blank, not a comment, with a '='. Kept in file order,
  // so the first of equal keys is found first.
  for (std::size_t pos = skipLineBreak(text, lineEnd(text, 0)); pos < text.size();) {
    const std::size_t end = lineEnd(text, pos);
    const std::size_t next = skipLineBreak(text, end);
    std::size_t first = pos;
    while (first < end && isBlank(text[first])) ++first;
    const std::string_view line = text.substr(first, end - first);
    const std::size_t equals = line.find('=');
    if (!line.empty() && line[0] != ';' && equals != std::string_view::npos) {
      const std::string_view key = trimBlanks(line.substr(0, equals));
      keyIndex_.push_back({keyTag(foldCase(key)), static_cast<std::size_t>(key.data() - text.data()), key.size(),
                           first + equals + 1, end - first - equals - 1});
    }
    pos = next;
  }
}

std::optional<Text> ProfileFile::read(std::string_view section, std::string_view key) const {
  const std::optional<std::size_t> chunk = findSection(trimSpaces(cutAtZero(section)));
  if (!chunk) return std::nullopt;
  if (indexedChunk_ != *chunk) indexKeys(*chunk);
  const std::string_view wanted = trimSpaces(cutAtZero(key));
  const std::string folded = foldCase(wanted);
  const std::uint64_t hash = keyTag(folded);
  const std::string_view text = chunkText(*chunk);
  for (const IndexedKey& entry : keyIndex_) {
    if (entry.keyHash != hash || !foldedEquals(text.substr(entry.keyBegin, entry.keyLength), folded)) continue;
    const std::string_view rawValue = text.substr(entry.valueBegin, entry.valueLength);
    // The Windows reader hands out a C string: a NUL byte in the file ends the value.
    return Text(cutAtZero(unquoteValue(rawValue)));
  }
  return std::nullopt;
}

bool ProfileFile::hasSection(std::string_view section) const {
  return findSection(trimSpaces(cutAtZero(section))).has_value();
}

void ProfileFile::write(std::string_view section, std::string_view key, std::string_view value) {
  indexedChunk_ = 0;
  const std::string_view wantedSection = trimSpaces(cutAtZero(section));
  const std::string_view keyName = trimSpaces(cutAtZero(key));
  value = cutAtZero(value);
  const std::optional<std::size_t> chunk = findSection(wantedSection);
  if (!chunk) {
    std::string keyLine;
    keyLine.append(keyName).append("=").append(value).append(kLineBreak);
    appendSection(wantedSection, keyLine);
    return;
  }
  const std::string_view text = chunkText(*chunk);
  const KeySearch search = findKey(text, foldCase(keyName));
  std::string updated;
  if (search.found) {
    // Writing the value the line already holds leaves the line as the user spaced it.
    if (trimBlanks(search.rawValue) == value) return;
    std::string line;
    line.append(search.fileKey).append("=").append(value).append(kLineBreak);
    updated.reserve(text.size() + line.size());
    updated.append(text.substr(0, search.lineStart)).append(line).append(text.substr(search.lineNext));
  } else {
    updated.reserve(text.size() + keyName.size() + value.size() + 5);
    updated.append(text.substr(0, search.insertAt));
    if (search.insertNeedsBreak) updated.append(kLineBreak);
    updated.append(keyName).append("=").append(value).append(kLineBreak);
    updated.append(text.substr(search.insertAt));
  }
  replaceChunk(*chunk, std::move(updated));
}

void ProfileFile::setChunkText(std::size_t chunk, std::string text) { edited_[chunk] = std::move(text); }

void ProfileFile::replaceChunk(std::size_t chunk, std::string text) {
  const bool sameShape = holdsOneHeader(text);
  setChunkText(chunk, std::move(text));
  // A value with a line break can start a new section; such files are rare enough to index anew.
  if (!sameShape) {
    joinChunks();
    indexText();
  }
}

void ProfileFile::appendSection(std::string_view section, std::string_view keyLine) {
  const std::size_t last = chunkCount() - 1;
  const std::string_view lastText = chunkText(last);
  // The UTF-16 mark counts as text, so a file of nothing but the mark gets a line break too.
  const bool needsBreak = lastText.empty() ? utf16_ : !isLineBreak(lastText.back());
  if (needsBreak) {
    std::string extended(lastText);
    extended.append(kLineBreak);
    setChunkText(last, std::move(extended));
  }
  std::string text;
  text.reserve(section.size() + keyLine.size() + 4);
  text.append("[").append(section).append("]").append(kLineBreak).append(keyLine);
  const bool sameShape = holdsOneHeader(text);
  begins_.push_back(text_.size());
  setChunkText(chunkCount() - 1, std::move(text));
  if (!sameShape) {
    joinChunks();
    indexText();
    return;
  }
  const std::size_t chunk = chunkCount() - 1;
  if (!slots_.empty()) enterSection(chunk, nameHash(sectionName(chunk)));
  // The name was not found before, so unless the header reads back as another name (one
  // with a ']' in it), this is now its first section, and the next writes go here.
  std::string folded = foldCase(section);
  lastAskedChunk_ = 0;
  if (foldedEquals(sectionName(chunk), folded)) {
    lastFolded_ = std::move(folded);
    lastChunk_ = chunk;
  }
}

void ProfileFile::joinChunks() const {
  if (edited_.empty()) return;
  std::size_t total = 0;
  for (std::size_t i = 0; i < chunkCount(); ++i) total += chunkText(i).size();
  std::string joined;
  joined.reserve(total);
  std::vector<std::size_t> begins(chunkCount());
  for (std::size_t i = 0; i < chunkCount(); ++i) {
    begins[i] = joined.size();
    joined.append(chunkText(i));
  }
  text_ = std::move(joined);
  begins_ = std::move(begins);
  edited_.clear();
}

const std::string& ProfileFile::bytes() const {
  joinChunks();
  return text_;
}

std::vector<std::string_view> ProfileFile::pieces() const {
  // Between two edited chunks the unedited ones lie side by side in text_.
  std::vector<std::string_view> pieces;
  const std::string_view text = text_;
  std::size_t next = 0;  // the first chunk not covered yet
  const auto addRun = [&](std::size_t upTo) {
    const std::size_t from = next < chunkCount() ? begins_[next] : text.size();
    const std::size_t to = upTo < chunkCount() ? begins_[upTo] : text.size();
    if (to > from) pieces.push_back(text.substr(from, to - from));
  };
  for (const auto& [chunk, edited] : edited_) {
    addRun(chunk);
    if (!edited.empty()) pieces.push_back(edited);
    next = chunk + 1;
  }
  addRun(chunkCount());
  return pieces;
}

std::optional<std::string> ProfileFile::utf16Bytes() const {
  if (lossy_) return std::nullopt;
  return encodeUtf16File(bytes());
}

bool isWritableSectionName(std::string_view name) {
  // Cut at the zero byte, the name would become another one, perhaps one already in use.
  if (name.find('\0') != std::string_view::npos) return false;
  const std::string_view trimmed = trimSpaces(name);
  for (char c : trimmed) {
    if (isLineBreak(c)) return false;
  }
  // Written as "[name]", the name must come back whole: a ']' character would end it early, a
  // lone lead byte at the end would swallow the closing ']', and blanks at the ends are trimmed.
  std::string header(trimmed);
  header.push_back(']');
  return headerName(header) == trimmed;
}

}  // namespace vardel
