/*
 * Continues an Adler-32 checksum over further bytes, so a long stream can be summed piece by piece
 * by passing each result back in. Where the build and the processor allow it, an SSSE3 loop takes
 * the data in 32-byte pieces and zlib finishes the remainder; otherwise zlib does all of it, with
 * the same result.
 */
#include "datafile/uAdler32.h"

#include <algorithm>
#include <zlib.h>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define QEL_ADLER_SSSE3 1
#endif

namespace {

constexpr quint32 kBase = 65521;
// The most bytes before the sums must be reduced so that they cannot overflow 32 bits.
constexpr qsizetype kMax = 5552;

#ifdef QEL_ADLER_SSSE3
// The attribute enables SSSE3 for this function alone, so it may be called only after the
// processor check in UpdateAdler32.
__attribute__((target("ssse3"))) quint32 AdlerSsse3(quint32 Adler, const unsigned char *p, qsizetype n)
{
    // The low half is the sum of the bytes, the high half the sum of all intermediate values of
    // the low half.
    quint32 s1 = Adler & 0xFFFF;
    quint32 s2 = Adler >> 16;
    const __m128i zero = _mm_setzero_si128();
    const __m128i ones = _mm_set1_epi16(1);
    // Weights of the bytes of a 32-byte piece in the second sum: 32 for the first byte down to 1.
    const __m128i tapLow = _mm_setr_epi8(32, 31, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18, 17);
    const __m128i tapHigh = _mm_setr_epi8(16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1);
    while (n >= 32) {
        // At most 5552 / 32 = 173 pieces, or 5536 bytes, are summed before the next reduction.
        qsizetype pieces = std::min(n, kMax) / 32;
        n -= pieces * 32;
        __m128i v1 = _mm_cvtsi32_si128(int(s1));
        __m128i v2 = _mm_cvtsi32_si128(int(s2));
        __m128i starts = zero; // the first sum at the start of each piece, added up
        while (pieces-- > 0) {
            const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
            const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 16));
            // This must come before the piece's bytes are added to v1: each of the 32 bytes adds
            // the earlier first sum to the second sum once. The shift by 5 after the loop applies
            // that factor of 32.
            starts = _mm_add_epi32(starts, v1);
            v1 = _mm_add_epi32(v1, _mm_sad_epu8(low, zero));
            v1 = _mm_add_epi32(v1, _mm_sad_epu8(high, zero));
            // The largest pair is 255 * 32 + 255 * 31 = 16065, which fits the signed 16-bit lanes;
            // the multiplication by ones then widens the pairs to 32 bits.
            v2 = _mm_add_epi32(v2, _mm_madd_epi16(_mm_maddubs_epi16(low, tapLow), ones));
            v2 = _mm_add_epi32(v2, _mm_madd_epi16(_mm_maddubs_epi16(high, tapHigh), ones));
            p += 32;
        }
        v2 = _mm_add_epi32(v2, _mm_slli_epi32(starts, 5));
        alignas(16) quint32 a[4];
        alignas(16) quint32 b[4];
        _mm_store_si128(reinterpret_cast<__m128i *>(a), v1);
        _mm_store_si128(reinterpret_cast<__m128i *>(b), v2);
        s1 = (a[0] + a[1] + a[2] + a[3]) % kBase;
        s2 = (b[0] + b[1] + b[2] + b[3]) % kBase;
    }
    return quint32(adler32_z((s2 << 16) | s1, p, size_t(n)));
}
#endif

} // namespace

quint32 UpdateAdler32(quint32 Adler, const unsigned char *Data, qsizetype Size)
{
#ifdef QEL_ADLER_SSSE3
    static const bool ssse3 = __builtin_cpu_supports("ssse3");
    if (ssse3)
        return AdlerSsse3(Adler, Data, Size);
#endif
    return quint32(adler32_z(Adler, Data, size_t(Size)));
}
