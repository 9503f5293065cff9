#pragma once
// Premultiplied ARGB32 pixel arithmetic for the compositor: "over" blending of single pixels and of whole
// runs (four pixels at a time where SSE2 is there, eight where the processor has AVX2), all rounding
// alike so every path gives the same bytes.
#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define PLAT_PX_AVX2 1
#endif

namespace plat::px {

// Exact round(v / 255) for v up to 65535.
inline uint32_t Div255(uint32_t v) {
    return (v + 128 + ((v + 128) >> 8)) >> 8;
}

// Every channel times f / 255, rounded; two channels per multiply.
inline uint32_t Scale(uint32_t p, uint32_t f) {
    uint32_t rb = (p & 0x00FF00FFu) * f + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    uint32_t ag = ((p >> 8) & 0x00FF00FFu) * f + 0x00800080u;
    ag = (ag + ((ag >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
    return rb | ag;
}

// The source plus what its alpha leaves of the destination.
inline uint32_t Over(uint32_t dst, uint32_t src) {
    return src + Scale(dst, 255 - (src >> 24));
}

#if defined(__SSE2__)
namespace detail {
// Sixteen-bit lanes times f / 255 with the same rounding as Div255.
inline __m128i Scale16(__m128i v, __m128i f) {
    __m128i t = _mm_add_epi16(_mm_mullo_epi16(v, f), _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}
inline __m128i Alpha16(__m128i v) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, 0xFF), 0xFF);
}
// Four pixels of source over four of destination; `f` (16-bit lanes) scales the source first.
template <bool kScaled>
inline __m128i Over4(__m128i d, __m128i s, __m128i f) {
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255);
    __m128i slo = _mm_unpacklo_epi8(s, zero), shi = _mm_unpackhi_epi8(s, zero);
    if constexpr (kScaled) {
        slo = Scale16(slo, f);
        shi = Scale16(shi, f);
    }
    const __m128i dlo = Scale16(_mm_unpacklo_epi8(d, zero), _mm_sub_epi16(full, Alpha16(slo)));
    const __m128i dhi = Scale16(_mm_unpackhi_epi8(d, zero), _mm_sub_epi16(full, Alpha16(shi)));
    return _mm_packus_epi16(_mm_add_epi16(slo, dlo), _mm_add_epi16(shi, dhi));
}
}  // namespace detail
#endif

#if defined(PLAT_PX_AVX2)
namespace detail {
// The same arithmetic as Over4 on eight pixels; built for AVX2 whatever the rest of the program is built
// for, and only called where the processor has it.
__attribute__((target("avx2"))) inline __m256i Scale16x(__m256i v, __m256i f) {
    __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(v, f), _mm256_set1_epi16(128));
    return _mm256_srli_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), 8);
}
template <bool kScaled>
__attribute__((target("avx2"))) inline __m256i Over8(__m256i d, __m256i s, __m256i f) {
    const __m256i zero = _mm256_setzero_si256(), full = _mm256_set1_epi16(255);
    __m256i slo = _mm256_unpacklo_epi8(s, zero), shi = _mm256_unpackhi_epi8(s, zero);
    if constexpr (kScaled) {
        slo = Scale16x(slo, f);
        shi = Scale16x(shi, f);
    }
    const __m256i alo = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(slo, 0xFF), 0xFF);
    const __m256i ahi = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(shi, 0xFF), 0xFF);
    const __m256i dlo = Scale16x(_mm256_unpacklo_epi8(d, zero), _mm256_sub_epi16(full, alo));
    const __m256i dhi = Scale16x(_mm256_unpackhi_epi8(d, zero), _mm256_sub_epi16(full, ahi));
    return _mm256_packus_epi16(_mm256_add_epi16(slo, dlo), _mm256_add_epi16(shi, dhi));
}
// Blends the first n - n % 8 pixels; returns how many.
__attribute__((target("avx2"))) inline int OverRun8(uint32_t* dst, const uint32_t* src, int n, uint32_t f) {
    const __m256i fv = _mm256_set1_epi16(static_cast<short>(f));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        __m256i* d = reinterpret_cast<__m256i*>(dst + i);
        _mm256_storeu_si256(d, f == 255 ? Over8<false>(_mm256_loadu_si256(d), s, fv)
                                        : Over8<true>(_mm256_loadu_si256(d), s, fv));
    }
    return i;
}
__attribute__((target("avx2"))) inline int OverFill8(uint32_t* dst, int n, uint32_t p) {
    const __m256i s = _mm256_set1_epi32(static_cast<int>(p)), fv = _mm256_set1_epi16(255);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        __m256i* d = reinterpret_cast<__m256i*>(dst + i);
        _mm256_storeu_si256(d, Over8<false>(_mm256_loadu_si256(d), s, fv));
    }
    return i;
}
inline bool HasAvx2() {
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return has;
}
}  // namespace detail
#endif

// dst[i] = Over(dst[i], Scale(src[i], f)) for n pixels; f == 255 leaves the source as it is.
inline void OverRun(uint32_t* dst, const uint32_t* src, int n, uint32_t f) {
    int i = 0;
#if defined(PLAT_PX_AVX2)
    if (n >= 8 && detail::HasAvx2()) i = detail::OverRun8(dst, src, n, f);
#endif
#if defined(__SSE2__)
    const __m128i fv = _mm_set1_epi16(static_cast<short>(f));
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        __m128i* d = reinterpret_cast<__m128i*>(dst + i);
        _mm_storeu_si128(d, f == 255 ? detail::Over4<false>(_mm_loadu_si128(d), s, fv)
                                     : detail::Over4<true>(_mm_loadu_si128(d), s, fv));
    }
#endif
    if (f == 255) {
        for (; i < n; ++i) dst[i] = Over(dst[i], src[i]);
    } else {
        for (; i < n; ++i) dst[i] = Over(dst[i], Scale(src[i], f));
    }
}

// One colour over n pixels.
inline void OverFill(uint32_t* dst, int n, uint32_t p) {
    int i = 0;
#if defined(PLAT_PX_AVX2)
    if (n >= 8 && detail::HasAvx2()) i = detail::OverFill8(dst, n, p);
#endif
#if defined(__SSE2__)
    const __m128i s = _mm_set1_epi32(static_cast<int>(p)), fv = _mm_set1_epi16(255);
    for (; i + 4 <= n; i += 4) {
        __m128i* d = reinterpret_cast<__m128i*>(dst + i);
        _mm_storeu_si128(d, detail::Over4<false>(_mm_loadu_si128(d), s, fv));
    }
#endif
    for (; i < n; ++i) dst[i] = Over(dst[i], p);
}

}  // namespace plat::px
