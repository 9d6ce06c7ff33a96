#pragma once
// A fixed set of names (a window's controls, the catalog's captions) and what each stands for,
// looked up at every step of every assessment. Open addressing over a power of two with the
// FNV-1a hash: on names of a dozen bytes the standard map spends more on its general hash and
// its division than on the lookup. The names come from the program's own tables, never from a
// file, so no input can crowd a slot.
#include <cstddef>
#include <cstdint>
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
    Slot& slot = slotOf(name);
    if (slot.used) return;
    slot = {name, std::move(value), true};
    ++count_;
  }

  // nullptr for a name not added.
  const Value* find(std::string_view name) const {
    if (slots_.empty()) return nullptr;
    const Slot& slot = const_cast<NameIndex*>(this)->slotOf(name);
    return slot.used ? &slot.value : nullptr;
  }

 private:
  struct Slot {
    std::string_view name;
    Value value{};
    bool used = false;
  };

  static std::uint64_t hash(std::string_view name) {
    std::uint64_t h = 0xcbf29ce484222325u;
    for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3u;
    return h ^ (h >> 29);
  }

  // The slot holding the name, or the empty one where it would go.
  Slot& slotOf(std::string_view name) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = hash(name) & mask;
    while (slots_[i].used && slots_[i].name != name) i = (i + 1) & mask;
    return slots_[i];
  }

  void grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.empty() ? 16 : old.size() * 2, Slot{});
    for (Slot& slot : old)
      if (slot.used) slotOf(slot.name) = std::move(slot);
  }

  std::vector<Slot> slots_;
  std::size_t count_ = 0;
};

}  // namespace vardel
