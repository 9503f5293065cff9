#pragma once
// A set of 64-bit position keys: open addressing, linear probing, doubling when 60 % full.
#include <cstdint>
#include <vector>

namespace solver {

class KeySet {
  public:
    explicit KeySet(size_t capacity = 1 << 16) : slots_(capacity) {}
    // True when the key was new.
    bool Insert(uint64_t key) {
        if (key == 0) key = 1;  // 0 marks a free slot
        if ((size_ + 1) * 10 > slots_.size() * 6) Grow();
        return Place(slots_, key);
    }
    size_t size() const { return size_; }

  private:
    bool Place(std::vector<uint64_t>& slots, uint64_t key) {
        const size_t mask = slots.size() - 1;
        for (size_t i = (key ^ (key >> 29)) & mask;; i = (i + 1) & mask) {
            if (slots[i] == key) return false;
            if (slots[i] == 0) {
                slots[i] = key;
                ++size_;
                return true;
            }
        }
    }
    void Grow() {
        std::vector<uint64_t> bigger(slots_.size() * 2);
        size_ = 0;
        for (uint64_t k : slots_)
            if (k) Place(bigger, k);
        slots_.swap(bigger);
    }
    std::vector<uint64_t> slots_;
    size_t size_ = 0;
};

}  // namespace solver
