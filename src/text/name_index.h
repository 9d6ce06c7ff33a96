#pragma once
// A fixed set of names (a window's controls, the catalog's captions) and what each stands for,
// looked up at every step of every assessment. Open addressing over a power of two; a name is
// taken in as its length and its first and last eight bytes, which for names of up to 16
// bytes (all the tables hold but a few) are the whole name: hashing and telling names apart
// cost a few loads, where the standard map spends more on its general hash, its division and
// a call to compare than on the lookup. The names come from the program's own tables, never
// from a file, so no input can crowd a slot.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace vardel {

template <typename Value>
class NameIndex {
 public:
  // The names must outlive the index (they are the tables' own literals). The first of two
  // equal names wins.
  void add(std::string_view name, Value value) {
    if ((count_ + 1) * 2 > slots_.size()) grow();
    Slot& slot = slotOf(Words(name));
    if (slot.used) return;
    slot = {Words(name), std::move(value), true};
    ++count_;
  }

  // The positions 0 to count - 1 of a table by the name nameAt(position) gives them.
  template <typename NameAt>
  static NameIndex positions(std::size_t count, NameAt nameAt) {
    NameIndex index;
    for (std::size_t i = 0; i < count; ++i) index.add(nameAt(i), static_cast<Value>(i));
    return index;
  }

  // nullptr for a name not added.
  const Value* find(std::string_view name) const {
    if (slots_.empty()) return nullptr;
    const Slot& slot = const_cast<NameIndex*>(this)->slotOf(Words(name));
    return slot.used ? &slot.value : nullptr;
  }

 private:
  struct Words {
    std::string_view name;
    std::uint64_t head = 0;  // the first eight bytes, or all of a shorter name
    std::uint64_t tail = 0;  // the last eight bytes of a name of more than eight

    Words() = default;
    explicit Words(std::string_view text) : name(text) {
      if (text.size() >= 8) {
        std::memcpy(&head, text.data(), 8);
        std::memcpy(&tail, text.data() + text.size() - 8, 8);
      } else {
        for (std::size_t i = 0; i < text.size(); ++i)
          head |= std::uint64_t{static_cast<unsigned char>(text[i])} << (8 * i);
      }
    }
    std::uint64_t hash() const {
      const std::uint64_t mixed = (head * 0x9E3779B97F4A7C15u) ^ ((tail + name.size()) * 0xC2B2AE3D27D4EB4Fu);
      return mixed ^ (mixed >> 32);
    }
    bool operator==(const Words& other) const {
      if (name.size() != other.name.size() || head != other.head || tail != other.tail) return false;
      return name.size() <= 16 || name == other.name;
    }
  };

  struct Slot {
    Words words;
    Value value{};
    bool used = false;
  };

  // The slot holding the name, or the empty one where it would go.
  Slot& slotOf(const Words& words) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = words.hash() & mask;
    while (slots_[i].used && !(slots_[i].words == words)) i = (i + 1) & mask;
    return slots_[i];
  }

  void grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.empty() ? 16 : old.size() * 2, Slot{});
    for (Slot& slot : old)
      if (slot.used) slotOf(slot.words) = std::move(slot);
  }

  std::vector<Slot> slots_;
  std::size_t count_ = 0;
};

}  // namespace vardel
