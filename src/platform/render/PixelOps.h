#pragma once
// Premultiplied ARGB32 pixel arithmetic for the compositor: "over" blending of single pixels and of whole
// runs (four pixels at a time where SSE2 is there, eight where the processor has AVX2, sixteen with
// AVX-512BW), all rounding alike so every path gives the same bytes.
#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define PLAT_PX_AVX2 1
#define PLAT_PX_AVX512 1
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

// The widest run blender the processor has, or a narrower one when a test asks for it.
enum class Width : uint8_t { Scalar, Sse2, Avx2, Avx512 };

namespace detail {
inline Width& WidthLimit() {
    static Width limit = Width::Avx512;
    return limit;
}
inline Width Available() {
#if defined(PLAT_PX_AVX2)
    static const Width has = [] {
        __builtin_cpu_init();
        if (__builtin_cpu_supports("avx512bw")) return Width::Avx512;
        if (__builtin_cpu_supports("avx2")) return Width::Avx2;
        return Width::Sse2;
    }();
    return has;
#elif defined(__SSE2__)
    return Width::Sse2;
#else
    return Width::Scalar;
#endif
}
}  // namespace detail

// What the blenders use: the processor's widest, at most the limit.
inline Width RunWidth() {
    const Width a = detail::Available(), l = detail::WidthLimit();
    return a < l ? a : l;
}
// Tests run every width the processor has through the same cases.
inline void LimitRunWidth(Width w) {
    detail::WidthLimit() = w;
}

// Sixteen-bit lanes hold channel products up to 255 * 255; round(v / 255) of each is
// (v + 128) * 257 >> 16, the very value of Div255, with one multiply instead of two shifts and an add.
#if defined(__SSE2__)
namespace detail {
inline __m128i Scale16(__m128i v, __m128i f) {
    return _mm_mulhi_epu16(_mm_add_epi16(_mm_mullo_epi16(v, f), _mm_set1_epi16(128)), _mm_set1_epi16(257));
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
// Opaque source scaled by f over the destination: the scaled source's alpha is f itself, so what is left
// of the destination is the same for every pixel.
inline __m128i Fade4(__m128i d, __m128i s, __m128i f, __m128i g) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i lo =
        _mm_add_epi16(Scale16(_mm_unpacklo_epi8(s, zero), f), Scale16(_mm_unpacklo_epi8(d, zero), g));
    const __m128i hi =
        _mm_add_epi16(Scale16(_mm_unpackhi_epi8(s, zero), f), Scale16(_mm_unpackhi_epi8(d, zero), g));
    return _mm_packus_epi16(lo, hi);
}
// One colour (its 16-bit lanes in p) over four pixels, g = 255 - its alpha.
inline __m128i Fill4(__m128i d, __m128i p, __m128i g) {
    const __m128i zero = _mm_setzero_si128();
    return _mm_packus_epi16(_mm_add_epi16(p, Scale16(_mm_unpacklo_epi8(d, zero), g)),
                            _mm_add_epi16(p, Scale16(_mm_unpackhi_epi8(d, zero), g)));
}
}  // namespace detail
#endif

#if defined(PLAT_PX_AVX2)
namespace detail {
// The same arithmetic on eight pixels; built for AVX2 whatever the rest of the program is built for, and
// only called where the processor has it.
__attribute__((target("avx2"))) inline __m256i Scale16x(__m256i v, __m256i f) {
    return _mm256_mulhi_epu16(_mm256_add_epi16(_mm256_mullo_epi16(v, f), _mm256_set1_epi16(128)),
                              _mm256_set1_epi16(257));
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
template <bool kScaled>
__attribute__((target("avx2"))) inline int OverRun8(uint32_t* dst, const uint32_t* src, int n,
                                                    uint64_t lanes) {
    const __m256i fv = _mm256_set1_epi64x(static_cast<long long>(lanes));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        __m256i* d = reinterpret_cast<__m256i*>(dst + i);
        _mm256_storeu_si256(d, Over8<kScaled>(_mm256_loadu_si256(d), s, fv));
    }
    return i;
}
__attribute__((target("avx2"))) inline int FadeRun8(uint32_t* dst, const uint32_t* src, int n, uint32_t f) {
    const __m256i fv = _mm256_set1_epi16(static_cast<short>(f)),
                  gv = _mm256_set1_epi16(static_cast<short>(255 - f));
    const __m256i zero = _mm256_setzero_si256();
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        __m256i* p = reinterpret_cast<__m256i*>(dst + i);
        const __m256i d = _mm256_loadu_si256(p);
        const __m256i lo = _mm256_add_epi16(Scale16x(_mm256_unpacklo_epi8(s, zero), fv),
                                            Scale16x(_mm256_unpacklo_epi8(d, zero), gv));
        const __m256i hi = _mm256_add_epi16(Scale16x(_mm256_unpackhi_epi8(s, zero), fv),
                                            Scale16x(_mm256_unpackhi_epi8(d, zero), gv));
        _mm256_storeu_si256(p, _mm256_packus_epi16(lo, hi));
    }
    return i;
}
__attribute__((target("avx2"))) inline int OverFill8(uint32_t* dst, int n, uint32_t p) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i pv = _mm256_unpacklo_epi8(_mm256_set1_epi32(static_cast<int>(p)), zero);
    const __m256i gv = _mm256_set1_epi16(static_cast<short>(255 - (p >> 24)));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        __m256i* q = reinterpret_cast<__m256i*>(dst + i);
        const __m256i d = _mm256_loadu_si256(q);
        _mm256_storeu_si256(
            q, _mm256_packus_epi16(_mm256_add_epi16(pv, Scale16x(_mm256_unpacklo_epi8(d, zero), gv)),
                                   _mm256_add_epi16(pv, Scale16x(_mm256_unpackhi_epi8(d, zero), gv))));
    }
    return i;
}
}  // namespace detail
#endif

#if defined(PLAT_PX_AVX512)
namespace detail {
// Sixteen pixels at a time where the processor has AVX-512BW.
#define PLAT_PX_512 __attribute__((target("avx512f,avx512bw")))
PLAT_PX_512 inline __m512i Scale16z(__m512i v, __m512i f) {
    return _mm512_mulhi_epu16(_mm512_add_epi16(_mm512_mullo_epi16(v, f), _mm512_set1_epi16(128)),
                              _mm512_set1_epi16(257));
}
template <bool kScaled>
PLAT_PX_512 inline int OverRun16(uint32_t* dst, const uint32_t* src, int n, uint64_t lanes) {
    const __m512i fv = _mm512_set1_epi64(static_cast<long long>(lanes)), zero = _mm512_setzero_si512(),
                  full = _mm512_set1_epi16(255);
    int i = 0;
    for (; i + 16 <= n; i += 16) {
        const __m512i s = _mm512_loadu_si512(src + i);
        const __m512i d = _mm512_loadu_si512(dst + i);
        __m512i slo = _mm512_unpacklo_epi8(s, zero), shi = _mm512_unpackhi_epi8(s, zero);
        if constexpr (kScaled) {
            slo = Scale16z(slo, fv);
            shi = Scale16z(shi, fv);
        }
        const __m512i alo = _mm512_shufflehi_epi16(_mm512_shufflelo_epi16(slo, 0xFF), 0xFF);
        const __m512i ahi = _mm512_shufflehi_epi16(_mm512_shufflelo_epi16(shi, 0xFF), 0xFF);
        const __m512i dlo = Scale16z(_mm512_unpacklo_epi8(d, zero), _mm512_sub_epi16(full, alo));
        const __m512i dhi = Scale16z(_mm512_unpackhi_epi8(d, zero), _mm512_sub_epi16(full, ahi));
        _mm512_storeu_si512(dst + i,
                            _mm512_packus_epi16(_mm512_add_epi16(slo, dlo), _mm512_add_epi16(shi, dhi)));
    }
    return i;
}
PLAT_PX_512 inline int FadeRun16(uint32_t* dst, const uint32_t* src, int n, uint32_t f) {
    const __m512i fv = _mm512_set1_epi16(static_cast<short>(f)),
                  gv = _mm512_set1_epi16(static_cast<short>(255 - f));
    const __m512i zero = _mm512_setzero_si512();
    int i = 0;
    for (; i + 16 <= n; i += 16) {
        const __m512i s = _mm512_loadu_si512(src + i);
        const __m512i d = _mm512_loadu_si512(dst + i);
        const __m512i lo = _mm512_add_epi16(Scale16z(_mm512_unpacklo_epi8(s, zero), fv),
                                            Scale16z(_mm512_unpacklo_epi8(d, zero), gv));
        const __m512i hi = _mm512_add_epi16(Scale16z(_mm512_unpackhi_epi8(s, zero), fv),
                                            Scale16z(_mm512_unpackhi_epi8(d, zero), gv));
        _mm512_storeu_si512(dst + i, _mm512_packus_epi16(lo, hi));
    }
    return i;
}
PLAT_PX_512 inline int OverFill16(uint32_t* dst, int n, uint32_t p) {
    const __m512i zero = _mm512_setzero_si512();
    const __m512i pv = _mm512_unpacklo_epi8(_mm512_set1_epi32(static_cast<int>(p)), zero);
    const __m512i gv = _mm512_set1_epi16(static_cast<short>(255 - (p >> 24)));
    int i = 0;
    for (; i + 16 <= n; i += 16) {
        const __m512i d = _mm512_loadu_si512(dst + i);
        _mm512_storeu_si512(
            dst + i, _mm512_packus_epi16(_mm512_add_epi16(pv, Scale16z(_mm512_unpacklo_epi8(d, zero), gv)),
                                         _mm512_add_epi16(pv, Scale16z(_mm512_unpackhi_epi8(d, zero), gv))));
    }
    return i;
}
#undef PLAT_PX_512
}  // namespace detail
#endif

// Every channel of a premultiplied pixel times its own factor / 255 (m packs the factors as a pixel:
// alpha, red, green, blue), rounded: a tint times an alpha.
inline uint32_t Modulate(uint32_t p, uint32_t m) {
    return (Div255((p >> 24) * (m >> 24)) << 24) | (Div255(((p >> 16) & 255) * ((m >> 16) & 255)) << 16) |
           (Div255(((p >> 8) & 255) * ((m >> 8) & 255)) << 8) | Div255((p & 255) * (m & 255));
}

namespace detail {
// The factors of m in the order a pixel's channels lie in sixteen-bit lanes (blue first).
inline uint64_t Lanes(uint32_t m) {
    return uint64_t(m >> 24) << 48 | uint64_t((m >> 16) & 255) << 32 | uint64_t((m >> 8) & 255) << 16 |
           (m & 255);
}
inline void OverRunLanes(uint32_t* dst, const uint32_t* src, int n, uint32_t m, int i) {
    const uint64_t lanes = Lanes(m);
    const Width w = RunWidth();
#if defined(PLAT_PX_AVX512)
    if (w == Width::Avx512 && n - i >= 16) i += OverRun16<true>(dst + i, src + i, n - i, lanes);
#endif
#if defined(PLAT_PX_AVX2)
    if (w >= Width::Avx2 && n - i >= 8) i += OverRun8<true>(dst + i, src + i, n - i, lanes);
#endif
#if defined(__SSE2__)
    if (w >= Width::Sse2) {
        const __m128i fv = _mm_set1_epi64x(static_cast<long long>(lanes));
        for (; i + 4 <= n; i += 4) {
            const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
            __m128i* d = reinterpret_cast<__m128i*>(dst + i);
            _mm_storeu_si128(d, Over4<true>(_mm_loadu_si128(d), s, fv));
        }
    }
#endif
    for (; i < n; ++i) dst[i] = Over(dst[i], Modulate(src[i], m));
}
}  // namespace detail

// dst[i] = Over(dst[i], Modulate(src[i], m)) for n pixels: a tinted, faded picture.
inline void OverRunTinted(uint32_t* dst, const uint32_t* src, int n, uint32_t m) {
    detail::OverRunLanes(dst, src, n, m, 0);
}

// dst[i] = Over(dst[i], Scale(src[i], f)) for n pixels; f == 255 leaves the source as it is.
inline void OverRun(uint32_t* dst, const uint32_t* src, int n, uint32_t f) {
    int i = 0;
    const Width w = RunWidth();
    [[maybe_unused]] const uint64_t lanes = detail::Lanes(f * 0x01010101u);
#if defined(PLAT_PX_AVX512)
    if (w == Width::Avx512 && n >= 16)
        i = f == 255 ? detail::OverRun16<false>(dst, src, n, lanes)
                     : detail::OverRun16<true>(dst, src, n, lanes);
#endif
#if defined(PLAT_PX_AVX2)
    if (w >= Width::Avx2 && n - i >= 8)
        i += f == 255 ? detail::OverRun8<false>(dst + i, src + i, n - i, lanes)
                      : detail::OverRun8<true>(dst + i, src + i, n - i, lanes);
#endif
#if defined(__SSE2__)
    if (w >= Width::Sse2) {
        const __m128i fv = _mm_set1_epi16(static_cast<short>(f));
        for (; i + 4 <= n; i += 4) {
            const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
            __m128i* d = reinterpret_cast<__m128i*>(dst + i);
            _mm_storeu_si128(d, f == 255 ? detail::Over4<false>(_mm_loadu_si128(d), s, fv)
                                         : detail::Over4<true>(_mm_loadu_si128(d), s, fv));
        }
    }
#endif
    if (f == 255) {
        for (; i < n; ++i) dst[i] = Over(dst[i], src[i]);
    } else {
        for (; i < n; ++i) dst[i] = Over(dst[i], Scale(src[i], f));
    }
}

// OverRun for a source whose every pixel is opaque (a fading opaque picture): the same bytes for less work.
inline void FadeRun(uint32_t* dst, const uint32_t* src, int n, uint32_t f) {
    int i = 0;
    const Width w = RunWidth();
#if defined(PLAT_PX_AVX512)
    if (w == Width::Avx512 && n >= 16) i = detail::FadeRun16(dst, src, n, f);
#endif
#if defined(PLAT_PX_AVX2)
    if (w >= Width::Avx2 && n - i >= 8) i += detail::FadeRun8(dst + i, src + i, n - i, f);
#endif
#if defined(__SSE2__)
    if (w >= Width::Sse2) {
        const __m128i fv = _mm_set1_epi16(static_cast<short>(f)),
                      gv = _mm_set1_epi16(static_cast<short>(255 - f));
        for (; i + 4 <= n; i += 4) {
            const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
            __m128i* d = reinterpret_cast<__m128i*>(dst + i);
            _mm_storeu_si128(d, detail::Fade4(_mm_loadu_si128(d), s, fv, gv));
        }
    }
#endif
    for (; i < n; ++i) dst[i] = Over(dst[i], Scale(src[i], f));
}

// One colour over n pixels.
inline void OverFill(uint32_t* dst, int n, uint32_t p) {
    int i = 0;
    const Width w = RunWidth();
#if defined(PLAT_PX_AVX512)
    if (w == Width::Avx512 && n >= 16) i = detail::OverFill16(dst, n, p);
#endif
#if defined(PLAT_PX_AVX2)
    if (w >= Width::Avx2 && n - i >= 8) i += detail::OverFill8(dst + i, n - i, p);
#endif
#if defined(__SSE2__)
    if (w >= Width::Sse2) {
        const __m128i zero = _mm_setzero_si128();
        const __m128i pv = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(p)), zero);
        const __m128i gv = _mm_set1_epi16(static_cast<short>(255 - (p >> 24)));
        for (; i + 4 <= n; i += 4) {
            __m128i* d = reinterpret_cast<__m128i*>(dst + i);
            _mm_storeu_si128(d, detail::Fill4(_mm_loadu_si128(d), pv, gv));
        }
    }
#endif
    for (; i < n; ++i) dst[i] = Over(dst[i], p);
}

}  // namespace plat::px
