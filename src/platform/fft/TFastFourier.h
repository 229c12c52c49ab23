// A fast Fourier transform object over FFTW: a buffer of N complex values (N a power of two from 128
// to 8192), a weighting window applied by the forward transform, forward and inverse transforms in
// place, and per-line spectrum values. Entries, samples and lines are numbered from 1.
#pragma once

#include <QString>
#include <QStringList>

#include <complex>
#include <vector>

class TFastFourier
{
  public:
    enum TWeightingWindow {
        wwRectangle = 0,
        wwTriangle = 1,
        wwCos2 = 2,
        wwGauss = 3,
        wwHamming = 4,
        wwBlackman = 5,
        wwBlackmanHarris = 6,
        wwBlackmanNuttall = 7
    };
    static constexpr int kMinSize = 128;
    static constexpr int kMaxSize = 8192;

    explicit TFastFourier(int size = 256);

    // The size: a power of two from 128 to 8192. Setting it allocates that many zero entries (also
    // when the size stays the same); any other size is refused (false) and changes nothing.
    int SpectrumSize() const { return int(mData.size()); }
    bool SetSpectrumSize(int size);
    static bool ValidSize(int size);
    void Clear();

    // Entry i, 1 <= i <= N; writes outside do nothing and reads outside give 0.
    double RealSpec(int i) const;
    double ImagSpec(int i) const;
    void SetRealSpec(int i, double v);
    void SetImagSpec(int i, double v);

    // The window number 0..7; other numbers are refused (false).
    int WeightingWindow() const { return mWindow; }
    bool SetWeightingWindow(int window);
    // The factor of a window at sample position n = 1..N of an N-sample block.
    static double WindowFactor(int window, int n, int size);
    // The names of the windows by number.
    static QStringList WindowNames();

    // Forward: the window applied in place, then X[k] = sum x[n] e^(+2 pi i k n / N), unscaled.
    void Transform();
    // Inverse: the transform with the negative exponent, then every entry divided by N.
    void InverseTransform();

    // Values of spectral line i, 1 <= i <= N/2 (0 for other lines).
    double PowerSpec(int i) const;
    double Magnitude(int i) const;
    double FSerCos(int i) const;
    double FSerSin(int i) const;
    double Phase(int i) const;
    // The frequency of line i in Hz for a sample interval dt in seconds (0 outside 1..N/2).
    double FreqOfLine(int i, double dt) const;

  private:
    bool IsLine(int i) const { return i >= 1 && i <= SpectrumSize() / 2; }
    void Execute(int sign);
    // X[k], k = 0..N-1.
    const std::complex<double> &X(int k) const { return mData[size_t(k)]; }

    std::vector<std::complex<double>> mData;
    int mWindow = wwRectangle;
};
