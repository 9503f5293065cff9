#pragma once
// Where pixel buffers sit in memory. Large buffers start at a chosen offset past a 4 KiB boundary:
// frames at 0 (as the window's shared-memory surface does) and pictures half a page further, so rows
// copied from a picture into a frame never load from an address that matches, within a page, the one
// just stored to (4 KiB aliasing, which slows such copies several times over).
#include <atomic>
#include <cstddef>
#include <new>

namespace plat {

inline constexpr size_t kFrameOffset = 0;
inline constexpr size_t kPictureOffset = 2048;

// Bytes of pixels held now and at most so far, over every picture and frame buffer of the process: a
// test or a debug run reads them to see what the art costs.
struct PixelBytes {
    static size_t Live() { return live_.load(std::memory_order_relaxed); }
    static size_t Peak() { return peak_.load(std::memory_order_relaxed); }
    static void ResetPeak() { peak_.store(Live(), std::memory_order_relaxed); }
    static void Add(size_t n) {
        const size_t now = live_.fetch_add(n, std::memory_order_relaxed) + n;
        size_t peak = peak_.load(std::memory_order_relaxed);
        while (now > peak && !peak_.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
        }
    }
    static void Sub(size_t n) { live_.fetch_sub(n, std::memory_order_relaxed); }

  private:
    static inline std::atomic<size_t> live_{0}, peak_{0};
};

template <class T, size_t Offset>
struct PixelAllocator {
    using value_type = T;
    template <class U>
    struct rebind {
        using other = PixelAllocator<U, Offset>;
    };
    static constexpr size_t kPage = 4096;
    // Below this the buffer fits the cache anyway and the padding would only waste memory.
    static constexpr size_t kPlacedFrom = 64 * 1024;

    PixelAllocator() = default;
    template <class U>
    PixelAllocator(const PixelAllocator<U, Offset>&) {}

    T* allocate(size_t n) {
        const size_t bytes = n * sizeof(T);
        T* p =
            bytes < kPlacedFrom
                ? static_cast<T*>(::operator new(bytes))
                : reinterpret_cast<T*>(
                      static_cast<char*>(::operator new(bytes + Offset, std::align_val_t(kPage))) + Offset);
        PixelBytes::Add(bytes);
        return p;
    }
    void deallocate(T* p, size_t n) {
        const size_t bytes = n * sizeof(T);
        PixelBytes::Sub(bytes);
        if (bytes < kPlacedFrom) {
            ::operator delete(p);
            return;
        }
        ::operator delete(reinterpret_cast<char*>(p) - Offset, std::align_val_t(kPage));
    }
    template <class U>
    bool operator==(const PixelAllocator<U, Offset>&) const {
        return true;
    }
};

}  // namespace plat
