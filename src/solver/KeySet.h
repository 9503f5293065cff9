#pragma once
// The positions a search has met, as 64-bit keys in buckets of eight (one cache line). The table
// starts small, so a short search touches little memory, grows fourfold while it is half full up to
// its bound, and once there a new key in a full bucket takes the place of an old one. Forgetting a
// position only means it may be searched again; a key is never reported met unless it was put in,
// so the search stays sound in bounded memory.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace solver {

class KeySet {
  public:
    static constexpr size_t kBucket = 8;
    // At most `maxKeys` slots (rounded up to a power of two buckets).
    explicit KeySet(size_t maxKeys = 1 << 22) {
        while (maxBuckets_ * kBucket < maxKeys && maxBuckets_ < kMaxBuckets) maxBuckets_ *= 2;
        Resize(std::min<size_t>(maxBuckets_, kFirstBuckets));
    }
    // The bound for a search of up to `nodes` positions: about one slot for every two positions, at
    // most 4 M slots (32 MB).
    static size_t CapacityFor(uint64_t nodes) {
        const uint64_t want = nodes / 2;
        return static_cast<size_t>(want < (1u << 14) ? (1u << 14) : want > (1u << 22) ? (1u << 22) : want);
    }
    // The key with a small tag (below 2^16) in its top bits, which choose no bucket: a key and its
    // tagged forms share a cache line.
    static uint64_t Tagged(uint64_t key, uint64_t tag) { return key ^ tag << 48; }
    void Prefetch(uint64_t key) const { __builtin_prefetch(Bucket(Nonzero(key))); }
    bool Contains(uint64_t key) const {
        key = Nonzero(key);
        const uint64_t* b = Bucket(key);
        for (size_t i = 0; i < kBucket; ++i)
            if (b[i] == key) return true;
        return false;
    }
    // Some key put in that differs from `key` only in its top 16 bits, by a tag `accept` takes: the
    // same position under another tag, in the same bucket.
    template <class Accept>
    bool ContainsTag(uint64_t key, Accept&& accept) const {
        const uint64_t* b = Bucket(Nonzero(key));
        for (size_t i = 0; i < kBucket; ++i) {
            const uint64_t x = b[i] ^ key;
            if (b[i] != 0 && (x & kUntagged) == 0 && accept(x >> 48)) return true;
        }
        return false;
    }
    // Takes out every such key.
    template <class Accept>
    void RemoveTag(uint64_t key, Accept&& accept) {
        uint64_t* b = Bucket(Nonzero(key));
        for (size_t i = 0; i < kBucket; ++i) {
            const uint64_t x = b[i] ^ key;
            if (b[i] != 0 && (x & kUntagged) == 0 && accept(x >> 48)) {
                b[i] = 0;
                --size_;
            }
        }
    }
    // True when the key was not in the table (it is now).
    bool Insert(uint64_t key) {
        key = Nonzero(key);
        if (size_ * 2 > Buckets() * kBucket && Buckets() < maxBuckets_)
            Resize(std::min(maxBuckets_, Buckets() * 4));
        uint64_t* b = Bucket(key);
        // Removals leave holes, so the whole bucket is looked at before a free slot is taken.
        size_t free = kBucket;
        for (size_t i = 0; i < kBucket; ++i) {
            if (b[i] == key) return false;
            if (b[i] == 0 && free == kBucket) free = i;
        }
        if (free < kBucket) {
            b[free] = key;
            ++size_;
            return true;
        }
        // Full: the newest keys stay, an old one chosen by the key goes. All of the key's bits
        // choose it: the same cards under several tags (boundaries, needs) differ only in the top
        // ones, and would otherwise keep taking one another's slot.
        b[(key * 0x9e3779b97f4a7c15ull) >> 61] = key;
        ++dropped_;
        return true;
    }
    // Takes the key out again, if it is there.
    void Remove(uint64_t key) {
        key = Nonzero(key);
        uint64_t* b = Bucket(key);
        for (size_t i = 0; i < kBucket; ++i)
            if (b[i] == key) {
                b[i] = 0;
                --size_;
                return;
            }
    }
    size_t size() const { return size_; }
    size_t dropped() const { return dropped_; }
    size_t capacity() const { return Buckets() * kBucket; }

  private:
    static constexpr uint64_t kUntagged = (uint64_t{1} << 48) - 1;
    static constexpr size_t kFirstBuckets = 1 << 10;                 // 64 KB
    static constexpr size_t kMaxBuckets = 1 << 19;                   // 32 MB; Index and Tagged rely on it
    static uint64_t Nonzero(uint64_t key) { return key ? key : 1; }  // 0 marks a free slot
    size_t Buckets() const { return mask_ + 1; }
    // Bits 0-18 and 29-47 of the key pick the bucket (at most 2^19 of them), so the tag's bits
    // 48-63 do not.
    static size_t Index(uint64_t key, size_t mask) { return ((key ^ (key >> 29)) & mask) * kBucket; }
    uint64_t* Bucket(uint64_t key) { return slots_ + Index(key, mask_); }
    const uint64_t* Bucket(uint64_t key) const { return slots_ + Index(key, mask_); }
    struct Free {
        void operator()(unsigned char* p) const { std::free(p); }
    };
    using Storage = std::unique_ptr<unsigned char[], Free>;
    // A probe goes to a random bucket of the whole table: on 4 KB pages nearly every one also
    // misses the address cache and walks the page tables. A table of 2 MB and more lies on 2 MB
    // pages where the system gives them. The block is a plain one with room to align it (an
    // aligned allocation of a small table was a fresh mapping, page faults included, every search).
    static constexpr size_t kHugePage = size_t{2} << 20;
    static uint64_t* Allocate(size_t bytes, Storage& storage) {
        const size_t align = bytes >= kHugePage ? kHugePage : 64;
        storage.reset(static_cast<unsigned char*>(std::malloc(bytes + align)));
        if (!storage) throw std::bad_alloc();
        const uintptr_t at = reinterpret_cast<uintptr_t>(storage.get());
        auto* p = reinterpret_cast<uint64_t*>(storage.get() + (align - at % align) % align);
#if defined(__linux__) && defined(MADV_HUGEPAGE)
        if (align == kHugePage) madvise(p, bytes, MADV_HUGEPAGE);
#endif
        std::memset(p, 0, bytes);
        return p;
    }
    void Resize(size_t buckets) {
        Storage old = std::move(storage_);
        const uint64_t* from = slots_;
        const size_t oldSlots = from ? capacity() : 0;
        slots_ = Allocate(buckets * kBucket * sizeof(uint64_t), storage_);
        mask_ = buckets - 1;
        size_ = 0;
        for (size_t i = 0; i < oldSlots; ++i) {
            if (!from[i]) continue;
            uint64_t* b = Bucket(from[i]);
            for (size_t j = 0; j < kBucket; ++j)
                if (b[j] == 0) {
                    b[j] = from[i];
                    ++size_;
                    break;
                }
        }
    }
    Storage storage_;
    uint64_t* slots_ = nullptr;
    size_t mask_ = 0;
    size_t maxBuckets_ = 1;
    size_t size_ = 0;
    size_t dropped_ = 0;
};

}  // namespace solver
