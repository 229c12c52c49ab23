// The FFT object: sizes, entry access, the sign and scaling of both transforms, the weighting windows
// and the per-line spectrum values.
#include "platform/fft/TFastFourier.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <random>

namespace {

constexpr double kPi = std::numbers::pi;

// The object must already have its size: entries beyond it are dropped without an error, and a
// later SetSpectrumSize would zero what was filled in.
void Fill(TFastFourier &f, const std::vector<std::complex<double>> &x)
{
    for (int i = 1; i <= int(x.size()); ++i) {
        f.SetRealSpec(i, x[size_t(i - 1)].real());
        f.SetImagSpec(i, x[size_t(i - 1)].imag());
    }
}

std::vector<std::complex<double>> RandomSignal(int n, unsigned seed)
{
    // The fixed seed repeats the same signal on each run, so a failure can be reproduced.
    std::mt19937 gen(seed);
    std::uniform_real_distribution<double> d(-5, 5);
    std::vector<std::complex<double>> x(static_cast<size_t>(n));
    for (auto &v : x)
        v = {d(gen), d(gen)};
    return x;
}

} // namespace

TEST(FastFourier, AcceptsPowersOfTwoFrom128To8192AndZeroesTheEntries)
{
    TFastFourier f;
    EXPECT_EQ(f.SpectrumSize(), 256);
    for (int size : {128, 256, 512, 1024, 2048, 4096, 8192}) {
        // Leaves a value behind before each size change, so that the zero read below proves the
        // entries were cleared. Entry 3 exists at every size tried.
        f.SetRealSpec(3, 7.0);
        ASSERT_TRUE(f.SetSpectrumSize(size)) << size;
        EXPECT_EQ(f.SpectrumSize(), size);
        EXPECT_EQ(f.RealSpec(3), 0.0) << "setting the size allocates zero entries";
    }
    // A refused size must leave the object as it was, here at 8192, the last size accepted above.
    for (int size : {0, -128, 64, 100, 129, 3000, 16384}) {
        EXPECT_FALSE(f.SetSpectrumSize(size)) << size;
        EXPECT_EQ(f.SpectrumSize(), 8192);
    }
}

TEST(FastFourier, EntriesOutsideOneToNAreIgnoredAndReadAsZero)
{
    TFastFourier f(128);
    for (int i : {0, -1, 129, 1000}) {
        f.SetRealSpec(i, 5.0);
        f.SetImagSpec(i, 5.0);
        EXPECT_EQ(f.RealSpec(i), 0.0);
        EXPECT_EQ(f.ImagSpec(i), 0.0);
    }
    f.SetRealSpec(1, 2.5);
    f.SetImagSpec(128, -1.5);
    EXPECT_EQ(f.RealSpec(1), 2.5);
    EXPECT_EQ(f.ImagSpec(128), -1.5);
    // Looks for writes from the loop above that landed inside the range. Both parts were given the
    // same 5.0, so a stray pair would add up to 10 and could not cancel out.
    for (int i = 2; i <= 127; ++i)
        ASSERT_EQ(f.RealSpec(i) + f.ImagSpec(i), 0.0) << i;
    f.Clear();
    EXPECT_EQ(f.RealSpec(1), 0.0);
    EXPECT_EQ(f.ImagSpec(128), 0.0);
    EXPECT_EQ(f.SpectrumSize(), 128);
}

TEST(FastFourier, ForwardIsTheUnscaledTransformWithThePositiveExponent)
{
    const int n = 128;
    const auto x = RandomSignal(n, 7);
    TFastFourier f(n);
    Fill(f, x);
    f.Transform();
    for (int k = 0; k < n; ++k) {
        // The reference is the plain sum of x[j] * exp(+2 pi i k j / N), without a factor 1/N. It
        // takes N * N steps, which the small size keeps cheap.
        std::complex<double> sum;
        for (int j = 0; j < n; ++j)
            sum += x[size_t(j)] * std::polar(1.0, 2 * kPi * k * j / n);
        EXPECT_NEAR(f.RealSpec(k + 1), sum.real(), 1e-9) << k;
        EXPECT_NEAR(f.ImagSpec(k + 1), sum.imag(), 1e-9) << k;
    }
}

TEST(FastFourier, InverseOfForwardGivesTheSignalBackAtEverySize)
{
    for (int n = 128; n <= 8192; n *= 2) {
        const auto x = RandomSignal(n, unsigned(n));
        TFastFourier f(n);
        Fill(f, x);
        f.Transform();
        // Since the forward transform is unscaled, the inverse has to bring in the whole factor
        // 1/N; without it the result would be N times the signal.
        f.InverseTransform();
        double worst = 0;
        for (int i = 1; i <= n; ++i)
            worst = std::max(worst, std::abs(std::complex(f.RealSpec(i), f.ImagSpec(i)) - x[size_t(i - 1)]));
        EXPECT_LT(worst, 1e-10) << n;
    }
}

TEST(FastFourier, PureSineAndCosineLandInTheirLine)
{
    struct Case
    {
        int size, line;
        double amplitude;
    };
    for (const Case c : {Case{128, 5, 1.0}, Case{256, 17, 2.5}, Case{8192, 4000, 0.75}}) {
        SCOPED_TRACE(testing::Message() << c.size << " line " << c.line);
        TFastFourier sine(c.size), cosine(c.size);
        for (int i = 1; i <= c.size; ++i) {
            // Entry 1 is the sample at time zero, hence i - 1.
            const double angle = 2 * kPi * c.line * (i - 1) / c.size;
            sine.SetRealSpec(i, c.amplitude * std::sin(angle));
            cosine.SetRealSpec(i, c.amplitude * std::cos(angle));
        }
        sine.Transform();
        cosine.Transform();
        // With the positive exponent, a sine of amplitude A gives X[line] = +iAN/2 and X[N - line]
        // = -iAN/2. Their difference divided by N is A again; the opposite sign in the exponent
        // would give -A.
        EXPECT_NEAR(sine.FSerSin(c.line), c.amplitude, 1e-9);
        EXPECT_NEAR(sine.FSerCos(c.line), 0.0, 1e-9);
        EXPECT_NEAR(sine.Magnitude(c.line), c.amplitude, 1e-9);
        // Both mirrored entries have the squared magnitude (AN/2)^2, and their sum over N is N * A
        // * A / 2. For size 256 and amplitude 2.5 that is 800, hence the wider tolerance.
        EXPECT_NEAR(sine.PowerSpec(c.line), c.size * c.amplitude * c.amplitude / 2, 1e-6);
        // The real part is rounding noise of either sign: arctan gives +pi/2 or -pi/2.
        EXPECT_NEAR(std::abs(sine.Phase(c.line)), kPi / 2, 1e-6);
        EXPECT_NEAR(cosine.FSerCos(c.line), c.amplitude, 1e-9);
        EXPECT_NEAR(cosine.FSerSin(c.line), 0.0, 1e-9);
        EXPECT_NEAR(cosine.Magnitude(c.line), c.amplitude, 1e-9);
        EXPECT_NEAR(cosine.Phase(c.line), 0.0, 1e-9);
        // Each tone fits a whole number of periods into the size, so nothing may spill into the
        // other lines.
        for (int i = 1; i <= c.size / 2; ++i)
            if (i != c.line) {
                ASSERT_NEAR(sine.Magnitude(i), 0.0, 1e-9) << i;
                ASSERT_NEAR(cosine.PowerSpec(i), 0.0, 1e-9) << i;
            }
    }
}

TEST(FastFourier, LineValuesFollowTheirFormulasAndAreZeroOutsideTheLines)
{
    const int n = 128;
    TFastFourier f(n);
    Fill(f, RandomSignal(n, 3));
    f.Transform();
    auto X = [&](int k) { return std::complex(f.RealSpec(k + 1), f.ImagSpec(k + 1)); };
    for (int i : {1, 2, 40, 63, 64}) {
        EXPECT_NEAR(f.PowerSpec(i), (std::norm(X(i)) + std::norm(X(n - i))) / n, 1e-9) << i;
        EXPECT_NEAR(f.FSerCos(i), (X(i).real() + X(n - i).real()) / n, 1e-12) << i;
        EXPECT_NEAR(f.FSerSin(i), (X(i).imag() - X(n - i).imag()) / n, 1e-12) << i;
        EXPECT_NEAR(f.Magnitude(i),
                    std::hypot(X(i).real() + X(n - i).real(), X(i).imag() - X(n - i).imag()) / n, 1e-12)
            << i;
        // The phase uses X[i] alone and a plain arctan of the quotient, so it stays within pi/2 of
        // zero, and X and -X give the same phase.
        EXPECT_NEAR(f.Phase(i), std::atan(X(i).imag() / X(i).real()), 1e-12) << i;
        EXPECT_DOUBLE_EQ(f.FreqOfLine(i, 0.000625), i / (0.000625 * n)) << i;
    }
    for (int i : {0, -1, 65, 128}) {
        EXPECT_EQ(f.PowerSpec(i), 0.0) << i;
        EXPECT_EQ(f.Magnitude(i), 0.0) << i;
        EXPECT_EQ(f.FSerCos(i), 0.0) << i;
        EXPECT_EQ(f.FSerSin(i), 0.0) << i;
        EXPECT_EQ(f.Phase(i), 0.0) << i;
        EXPECT_EQ(f.FreqOfLine(i, 0.001), 0.0) << i;
    }
}

TEST(FastFourier, PhaseOfALineWithoutRealPart)
{
    struct Case
    {
        double im, expected;
    };
    // Without a real part the quotient cannot be formed, and the sign of the imaginary part
    // decides. Zero goes with the negative side and gives -pi/2.
    for (const Case c : {Case{0.0, -kPi / 2}, Case{3.0, kPi / 2}, Case{-3.0, -kPi / 2}}) {
        TFastFourier f(128);
        // The line values read the current entries: entry 3 holds X[2], the value of line 2.
        f.SetImagSpec(3, c.im);
        EXPECT_EQ(f.RealSpec(3), 0.0);
        EXPECT_DOUBLE_EQ(f.Phase(2), c.expected) << c.im;
    }
}

TEST(FastFourier, WindowFactorsFollowTheirFormulas)
{
    const int n = 128;
    struct Case
    {
        int window, position;
        double expected;
    };
    // Hand-computed values: u = (n - N/2) / N is 0 in the middle (n = 64) and 1/2 at n = N.
    const Case cases[] = {
        {TFastFourier::wwRectangle, 1, 1.0},
        {TFastFourier::wwRectangle, 100, 1.0},
        {TFastFourier::wwTriangle, 1, 2.0 / 128},
        {TFastFourier::wwTriangle, 32, 0.5},
        {TFastFourier::wwTriangle, 64, 1.0},
        {TFastFourier::wwTriangle, 65, 1.0},
        {TFastFourier::wwTriangle, 97, 0.5},
        {TFastFourier::wwTriangle, 128, 2.0 / 128},
        {TFastFourier::wwCos2, 64, 1.0},
        {TFastFourier::wwCos2, 128, 0.0},
        {TFastFourier::wwCos2, 96, 0.5},
        {TFastFourier::wwGauss, 64, 1.0},
        {TFastFourier::wwGauss, 128, std::exp(-4.5)},
        {TFastFourier::wwHamming, 64, 1.0},
        {TFastFourier::wwHamming, 128, 0.543478261 - 0.456521739},
        {TFastFourier::wwBlackman, 64, 0.42659 + 0.49656 + 0.076848},
        {TFastFourier::wwBlackman, 128, 0.42659 - 0.49656 + 0.076848},
        {TFastFourier::wwBlackman, 96, 0.42659 - 0.076848},
        {TFastFourier::wwBlackmanHarris, 64, 0.35875 + 0.48829 + 0.14128 + 0.01168},
        {TFastFourier::wwBlackmanHarris, 128, 0.35875 - 0.48829 + 0.14128 - 0.01168},
        {TFastFourier::wwBlackmanNuttall, 64, 0.3635819 + 0.4891775 + 0.1365995 + 0.0106411},
        {TFastFourier::wwBlackmanNuttall, 96, 0.3635819 - 0.1365995},
    };
    // At position 96, u is 1/4: cos^2(pi/4) gives 0.5, and in the Blackman sums the first cosine
    // is 0 and the second -1, which leaves the first coefficient minus the third.
    for (const Case &c : cases)
        EXPECT_NEAR(TFastFourier::WindowFactor(c.window, c.position, n), c.expected, 1e-12)
            << "window " << c.window << " at " << c.position;
    // The triangle is mirrored: sample n and sample N + 1 - n share their factor.
    for (int i = 1; i <= n; ++i)
        ASSERT_DOUBLE_EQ(TFastFourier::WindowFactor(TFastFourier::wwTriangle, i, n),
                         TFastFourier::WindowFactor(TFastFourier::wwTriangle, n + 1 - i, n))
            << i;
}

TEST(FastFourier, TransformAppliesItsWindowToBothParts)
{
    const int n = 256;
    const auto x = RandomSignal(n, 11);
    ASSERT_EQ(TFastFourier::WindowNames().size(), 8);
    for (int window = 0; window <= 7; ++window) {
        TFastFourier f(n);
        ASSERT_TRUE(f.SetWeightingWindow(window));
        Fill(f, x);
        f.Transform();
        // The inverse neither removes the window nor applies it again: the round trip leaves w *
        // x, not x or w * w * x.
        f.InverseTransform();
        for (int i = 1; i <= n; ++i) {
            const double w = TFastFourier::WindowFactor(window, i, n);
            ASSERT_NEAR(f.RealSpec(i), w * x[size_t(i - 1)].real(), 1e-10) << window << " at " << i;
            ASSERT_NEAR(f.ImagSpec(i), w * x[size_t(i - 1)].imag(), 1e-10) << window << " at " << i;
        }
    }
    TFastFourier f;
    EXPECT_FALSE(f.SetWeightingWindow(8));
    EXPECT_FALSE(f.SetWeightingWindow(-1));
    EXPECT_EQ(f.WeightingWindow(), TFastFourier::wwRectangle);
}
