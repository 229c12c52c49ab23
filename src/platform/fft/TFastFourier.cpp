/*
 * Runs power-of-two Fourier transforms in place on one complex buffer through FFTW. Callers fill
 * entries 1..N, stored at indices 0..N-1, and Transform overwrites them with X[0..N-1]; the line
 * functions read that result, so they describe a spectrum only after Transform. Most of them
 * combine X[i] with X[N - i], the two entries that share one frequency of a real signal. All
 * objects share one plan cache behind a mutex, while each transform runs on the object's own
 * buffer.
 */
#include "platform/fft/TFastFourier.h"

#include <fftw3.h>

#include <cmath>
#include <map>
#include <mutex>
#include <numbers>
#include <utility>

namespace {

// FFTW plans are made once per size and direction (planning is slow and not thread-safe) and
// executed on each object's own buffer; FFTW_UNALIGNED lets one plan serve every buffer.
class TPlanCache
{
  public:
    ~TPlanCache()
    {
        for (auto &[key, plan] : mPlans)
            fftw_destroy_plan(plan);
    }
    fftw_plan Plan(int size, int sign)
    {
        // Held over planning as well as lookup, because FFTW's planner is not thread-safe.
        // Executing a finished plan on separate buffers is, so Execute runs it outside the lock.
        std::lock_guard lock(mMutex);
        auto it = mPlans.find({size, sign});
        if (it != mPlans.end())
            return it->second;
        auto *scratch = fftw_alloc_complex(size_t(size));
        // Input and output are the same array, so this plan may only be executed in place, as
        // Execute does. FFTW_ESTIMATE plans without measuring, and the scratch array can go at
        // once since each run names its own buffer.
        fftw_plan plan = fftw_plan_dft_1d(size, scratch, scratch, sign, FFTW_ESTIMATE | FFTW_UNALIGNED);
        fftw_free(scratch);
        mPlans.emplace(std::make_pair(size, sign), plan);
        return plan;
    }

  private:
    std::mutex mMutex;
    std::map<std::pair<int, int>, fftw_plan> mPlans;
};

TPlanCache &Plans()
{
    static TPlanCache cache;
    return cache;
}

} // namespace

TFastFourier::TFastFourier(int size)
{
    // An invalid size falls back to 256, so the buffer is not left empty.
    if (!SetSpectrumSize(size))
        SetSpectrumSize(256);
}

bool TFastFourier::ValidSize(int size)
{
    // A power of two shares no bit with the number below it: 256 & 255 is 0, but 384 & 383 is 256,
    // so 384 is refused.
    return size >= kMinSize && size <= kMaxSize && (size & (size - 1)) == 0;
}

bool TFastFourier::SetSpectrumSize(int size)
{
    if (!ValidSize(size))
        return false;
    mData.assign(size_t(size), {});
    return true;
}

void TFastFourier::Clear()
{
    std::fill(mData.begin(), mData.end(), std::complex<double>());
}

double TFastFourier::RealSpec(int i) const
{
    return i >= 1 && i <= SpectrumSize() ? mData[size_t(i - 1)].real() : 0.0;
}

double TFastFourier::ImagSpec(int i) const
{
    return i >= 1 && i <= SpectrumSize() ? mData[size_t(i - 1)].imag() : 0.0;
}

void TFastFourier::SetRealSpec(int i, double v)
{
    if (i >= 1 && i <= SpectrumSize())
        mData[size_t(i - 1)].real(v);
}

void TFastFourier::SetImagSpec(int i, double v)
{
    if (i >= 1 && i <= SpectrumSize())
        mData[size_t(i - 1)].imag(v);
}

bool TFastFourier::SetWeightingWindow(int window)
{
    if (window < wwRectangle || window > wwBlackmanNuttall)
        return false;
    mWindow = window;
    return true;
}

double TFastFourier::WindowFactor(int window, int n, int size)
{
    const double N = size;
    // u runs from -1/2 + 1/N at n = 1 to 1/2 at n = N and is 0 at n = N/2. There each cosine is 1,
    // so the Hamming factor is 0.543478261 + 0.456521739 = 1.
    const double u = (n - N / 2) / N;
    auto c = [u](int k) { return std::cos(2 * std::numbers::pi * k * u); };
    switch (window) {
    case wwTriangle: {
        // Rising to the middle; sample n and sample N + 1 - n share their factor.
        const int m = n <= size / 2 ? n : size + 1 - n;
        // With N = 256, samples 1 and 256 get 2/256, and samples 128 and 129 both get 1.
        return 2.0 * m / N;
    }
    case wwCos2: {
        const double v = std::cos(std::numbers::pi * u);
        return v * v;
    }
    case wwGauss:
        // At the edge, u = 1/2, the exponent is -4.5 and the factor about 0.011.
        return std::exp(-0.5 * (6 * u) * (6 * u));
    case wwHamming:
        return 0.543478261 + 0.456521739 * c(1);
    case wwBlackman:
        return 0.42659 + 0.49656 * c(1) + 0.076848 * c(2);
    case wwBlackmanHarris:
        return 0.35875 + 0.48829 * c(1) + 0.14128 * c(2) + 0.01168 * c(3);
    case wwBlackmanNuttall:
        return 0.3635819 + 0.4891775 * c(1) + 0.1365995 * c(2) + 0.0106411 * c(3);
    default:
        return 1.0;
    }
}

QStringList TFastFourier::WindowNames()
{
    // The order must follow the TWeightingWindow numbers, since a name's position is its window
    // number.
    return {QStringLiteral("Rectangle"),       QStringLiteral("Triangle"),        QStringLiteral("Cos2"),
            QStringLiteral("Gauss"),           QStringLiteral("Hamming"),         QStringLiteral("Blackman"),
            QStringLiteral("Blackman-Harris"), QStringLiteral("Blackman-Nuttall")};
}

void TFastFourier::Execute(int sign)
{
    // std::complex<double> and fftw_complex have the same memory layout, so the buffer is passed
    // without copying.
    auto *data = reinterpret_cast<fftw_complex *>(mData.data());
    fftw_execute_dft(Plans().Plan(SpectrumSize(), sign), data, data);
}

void TFastFourier::Transform()
{
    if (mWindow != wwRectangle) {
        const int size = SpectrumSize();
        // The weighted samples replace the ones that were set, so a later InverseTransform gives
        // back the weighted ones.
        for (int n = 1; n <= size; ++n)
            mData[size_t(n - 1)] *= WindowFactor(mWindow, n, size);
    }
    // FFTW's backward transform is the unscaled one with the positive exponent.
    Execute(FFTW_BACKWARD);
}

void TFastFourier::InverseTransform()
{
    Execute(FFTW_FORWARD);
    const double size = SpectrumSize();
    for (auto &v : mData)
        v /= size;
}

double TFastFourier::PowerSpec(int i) const
{
    if (!IsLine(i))
        return 0.0;
    return (std::norm(X(i)) + std::norm(X(SpectrumSize() - i))) / SpectrumSize();
}

double TFastFourier::FSerCos(int i) const
{
    if (!IsLine(i))
        return 0.0;
    // A cosine of amplitude 2 on line i (below N/2) with N = 256 puts 256 into both X[i] and X[N -
    // i], and (256 + 256) / 256 gives the amplitude 2 back.
    return (X(i).real() + X(SpectrumSize() - i).real()) / SpectrumSize();
}

double TFastFourier::FSerSin(int i) const
{
    if (!IsLine(i))
        return 0.0;
    // A sine has imaginary parts of opposite sign in the two entries, hence the difference. With
    // the positive exponent of Transform, a positive sine comes out positive.
    return (X(i).imag() - X(SpectrumSize() - i).imag()) / SpectrumSize();
}

double TFastFourier::Magnitude(int i) const
{
    if (!IsLine(i))
        return 0.0;
    return std::hypot(FSerCos(i), FSerSin(i));
}

double TFastFourier::Phase(int i) const
{
    if (!IsLine(i))
        return 0.0;
    const std::complex<double> &x = X(i);
    // The arctangent of the ratio stays between -pi/2 and pi/2. A zero real part would divide by
    // zero, so there the sign of the imaginary part decides.
    if (x.real() != 0)
        return std::atan(x.imag() / x.real());
    return x.imag() > 0 ? std::numbers::pi / 2 : -std::numbers::pi / 2;
}

double TFastFourier::FreqOfLine(int i, double dt) const
{
    if (!IsLine(i))
        return 0.0;
    return i / (dt * SpectrumSize());
}
