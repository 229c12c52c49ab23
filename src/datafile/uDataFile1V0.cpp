#include "datafile/uDataFile1V0.h"

#include "datafile/uAnsiCodePage.h"

#include <QFile>
#include <QIODevice>
#include <QtEndian>
#include <bit>
#include <cmath>
#include <cstring>
#include <zlib.h>

namespace {

constexpr qsizetype kChunk = 64 * 1024;
const QString kReadError = QStringLiteral("Stream read error");
const QString kWriteError = QStringLiteral("Stream write error");

} // namespace

// The zlib side of the file: an inflate stream over the file on reading, a deflate stream into it on
// writing.
struct TDataFile::TZipState
{
    QFile File;
    z_stream Z{};
    bool Writing = false;
    bool Open = false;     // the z_stream is initialised
    bool Finished = false; // inflate met the end of the stream, or a damaged one
    QByteArray In;         // compressed input not yet consumed (reading)
    QByteArray Out;        // compressed output buffer (writing)

    ~TZipState()
    {
        if (Open) {
            if (Writing)
                deflateEnd(&Z);
            else
                inflateEnd(&Z);
        }
    }
};

TDataFile::TDataFile() : ZipStream(std::make_unique<TZipState>()) {}

TDataFile::~TDataFile()
{
    try {
        Close();
    } catch (const Exception &) {
        // A destructor cannot report; writers who care call Close() themselves.
    }
}

std::unique_ptr<TDataFile> TDataFile::CreateLoad(const QString &FileName)
{
    std::unique_ptr<TDataFile> f(new TDataFile());
    TZipState &z = *f->ZipStream;
    z.File.setFileName(FileName);
    if (!z.File.open(QIODevice::ReadOnly))
        throw EFOpenError(QStringLiteral("Cannot open file \"%1\". %2").arg(FileName, z.File.errorString()));
    if (inflateInit(&z.Z) != Z_OK)
        throw EFOpenError(
            QStringLiteral("Cannot open file \"%1\". zlib initialisation failed").arg(FileName));
    z.Open = true;
    return f;
}

std::unique_ptr<TDataFile> TDataFile::CreateSave(const QString &FileName)
{
    std::unique_ptr<TDataFile> f(new TDataFile());
    TZipState &z = *f->ZipStream;
    z.Writing = true;
    z.File.setFileName(FileName);
    if (!z.File.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EFCreateError(
            QStringLiteral("Cannot create file \"%1\". %2").arg(FileName, z.File.errorString()));
    if (deflateInit(&z.Z, 1) != Z_OK)
        throw EFCreateError(
            QStringLiteral("Cannot create file \"%1\". zlib initialisation failed").arg(FileName));
    z.Open = true;
    z.Out.resize(kChunk);
    f->NewBlock(0);
    f->WriteString(QStringLiteral("BRAXOLITE"));
    f->WriteWord(1);
    f->WriteWord(0);
    f->WriteBlock();
    return f;
}

void TDataFile::Close()
{
    TZipState &z = *ZipStream;
    if (!z.Open)
        return;
    if (z.Writing) {
        BufStream.clear(); // a block begun but not written is dropped
        z.Z.next_in = nullptr;
        z.Z.avail_in = 0;
        int rc;
        do {
            z.Z.next_out = reinterpret_cast<Bytef *>(z.Out.data());
            z.Z.avail_out = uInt(z.Out.size());
            rc = deflate(&z.Z, Z_FINISH);
            const qint64 have = z.Out.size() - qint64(z.Z.avail_out);
            if (have > 0 && z.File.write(z.Out.constData(), have) != have) {
                deflateEnd(&z.Z);
                z.Open = false;
                z.File.close();
                throw EWriteError(kWriteError);
            }
        } while (rc == Z_OK || rc == Z_BUF_ERROR);
        deflateEnd(&z.Z);
        z.Open = false;
        const bool flushed = z.File.flush();
        z.File.close();
        if (rc != Z_STREAM_END || !flushed)
            throw EWriteError(kWriteError);
    } else {
        inflateEnd(&z.Z);
        z.Open = false;
        z.File.close();
    }
}

// ---- reading ----

qsizetype TDataFile::ReadZip(char *Data, qsizetype Size)
{
    TZipState &z = *ZipStream;
    if (!z.Open || z.Writing)
        throw EReadError(kReadError);
    qsizetype done = 0;
    while (done < Size && !z.Finished) {
        if (z.Z.avail_in == 0) {
            z.In.resize(kChunk);
            const qint64 got = z.File.read(z.In.data(), kChunk);
            if (got < 0)
                throw EReadError(kReadError);
            z.In.resize(got);
            z.Z.next_in = reinterpret_cast<Bytef *>(z.In.data());
            z.Z.avail_in = uInt(got);
        }
        const bool inputEnded = z.Z.avail_in == 0;
        z.Z.next_out = reinterpret_cast<Bytef *>(Data + done);
        z.Z.avail_out = uInt(Size - done);
        const uInt before = z.Z.avail_out;
        const int rc = inflate(&z.Z, Z_NO_FLUSH);
        done += qsizetype(before - z.Z.avail_out);
        if (rc == Z_STREAM_END) {
            z.Finished = true; // bytes after the stream are never read
        } else if (rc == Z_NEED_DICT || rc == Z_DATA_ERROR || rc == Z_MEM_ERROR || rc == Z_STREAM_ERROR) {
            z.Finished = true;
            throw EReadError(QStringLiteral("Invalid compressed data"));
        } else if (rc == Z_BUF_ERROR && (inputEnded || z.Z.avail_out == before)) {
            z.Finished = true; // the file ends inside the stream, or inflate cannot go on
            throw EReadError(QStringLiteral("Unexpected end of compressed data"));
        }
    }
    return done;
}

bool TDataFile::ReadZipWord(quint16 &Value)
{
    char b[2];
    if (ReadZip(b, 2) != 2)
        return false;
    Value = qFromLittleEndian<quint16>(b);
    return true;
}

bool TDataFile::ReadBlock()
{
    BufStream.clear();
    FBufPos = 0;
    try {
        quint16 type = 0;
        quint16 size = 0;
        if (!ReadZipWord(type))
            return false;
        FBlockType = type;
        if (!ReadZipWord(size))
            return false;
        if (size > 0) {
            BufStream.resize(size);
            if (ReadZip(BufStream.data(), size) != size)
                BufStream.clear();
        }
    } catch (...) {
        BufStream.clear(); // a payload not copied whole leaves the block empty
    }
    FBufPos = 0;
    return !BufStream.isEmpty();
}

bool TDataFile::IsLoadOk()
{
    if (!ReadBlock() || FBlockType != 0 || BlockSize() != 15)
        return false;
    const QString name = ReadString();
    return name == QLatin1String("BRAXOLITE") || name == QLatin1String("TELVANOUR");
}

void TDataFile::ReadBuffer(void *Data, qsizetype Size)
{
    if (Size > BufStream.size() - FBufPos) {
        FBufPos = BufStream.size();
        throw EReadError(kReadError);
    }
    std::memcpy(Data, BufStream.constData() + FBufPos, size_t(Size));
    FBufPos += Size;
}

qint32 TDataFile::ReadLongint()
{
    char b[4];
    ReadBuffer(b, 4);
    return qFromLittleEndian<qint32>(b);
}

qint16 TDataFile::ReadSmallint()
{
    char b[2];
    ReadBuffer(b, 2);
    return qFromLittleEndian<qint16>(b);
}

quint16 TDataFile::ReadWord()
{
    char b[2];
    ReadBuffer(b, 2);
    return qFromLittleEndian<quint16>(b);
}

float TDataFile::ReadSingle()
{
    char b[4];
    ReadBuffer(b, 4);
    return SingleFromBits(qFromLittleEndian<quint32>(b));
}

double TDataFile::ReadDouble()
{
    char b[8];
    ReadBuffer(b, 8);
    return std::bit_cast<double>(qFromLittleEndian<quint64>(b));
}

long double TDataFile::ReadExtended()
{
    unsigned char b[10];
    ReadBuffer(b, 10);
    return DecodeExtended(b);
}

QString TDataFile::ReadString()
{
    QString result = QStringLiteral(" ");
    const quint16 n = ReadWord();
    if (n > 0) {
        if (n > BufStream.size() - FBufPos) {
            FBufPos = BufStream.size();
            throw EReadError(kReadError);
        }
        result = AnsiToString(BufStream.constData() + FBufPos, n);
        FBufPos += n;
    }
    return result;
}

// ---- writing ----

void TDataFile::NewBlock(quint16 wsType)
{
    BufStream.clear();
    FBufPos = 0;
    FBlockType = wsType;
}

void TDataFile::WriteBuffer(const void *Data, qsizetype Size)
{
    // The block is built at its position; writes always append in practice.
    const qsizetype end = FBufPos + Size;
    if (end > BufStream.size())
        BufStream.resize(end);
    std::memcpy(BufStream.data() + FBufPos, Data, size_t(Size));
    FBufPos = end;
}

void TDataFile::WriteLongint(qint32 ilData)
{
    char b[4];
    qToLittleEndian(ilData, b);
    WriteBuffer(b, 4);
}

void TDataFile::WriteSmallint(qint16 isData)
{
    char b[2];
    qToLittleEndian(isData, b);
    WriteBuffer(b, 2);
}

void TDataFile::WriteWord(quint16 wsData)
{
    char b[2];
    qToLittleEndian(wsData, b);
    WriteBuffer(b, 2);
}

void TDataFile::WriteSingle(float dData)
{
    char b[4];
    qToLittleEndian(SingleBits(dData), b);
    WriteBuffer(b, 4);
}

void TDataFile::WriteDouble(double dData)
{
    char b[8];
    qToLittleEndian(std::bit_cast<quint64>(dData), b);
    WriteBuffer(b, 8);
}

void TDataFile::WriteExtended(long double dData)
{
    unsigned char b[10];
    EncodeExtended(dData, b);
    WriteBuffer(b, 10);
}

void TDataFile::WriteString(const QString &sData)
{
    const QByteArray bytes = StringToAnsi(sData);
    const quint16 n = quint16(bytes.size() % 65536);
    WriteWord(n);
    WriteBuffer(bytes.constData(), n);
}

void TDataFile::WriteZip(const char *Data, qsizetype Size)
{
    TZipState &z = *ZipStream;
    if (!z.Open || !z.Writing)
        throw EWriteError(kWriteError);
    z.Z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(Data));
    z.Z.avail_in = uInt(Size);
    while (z.Z.avail_in > 0) {
        z.Z.next_out = reinterpret_cast<Bytef *>(z.Out.data());
        z.Z.avail_out = uInt(z.Out.size());
        if (deflate(&z.Z, Z_NO_FLUSH) == Z_STREAM_ERROR)
            throw EWriteError(kWriteError);
        const qint64 have = z.Out.size() - qint64(z.Z.avail_out);
        if (have > 0 && z.File.write(z.Out.constData(), have) != have)
            throw EWriteError(kWriteError);
    }
}

void TDataFile::WriteZipWord(quint16 Value)
{
    char b[2];
    qToLittleEndian(Value, b);
    WriteZip(b, 2);
}

void TDataFile::WriteBlock()
{
    if (BufStream.isEmpty())
        return;
    WriteZipWord(FBlockType);
    WriteZipWord(quint16(BufStream.size() % 65536));
    WriteZip(BufStream.constData(), BufStream.size());
    BufStream.clear();
    FBufPos = 0;
}

void TDataFile::storeBufStream(QIODevice &Target) const
{
    if (BlockSize() == 0)
        return;
    char head[8];
    qToLittleEndian<qint32>(FBlockType, head);
    qToLittleEndian<qint32>(BlockSize(), head + 4);
    if (Target.write(head, 8) != 8 || Target.write(BufStream) != BufStream.size())
        throw EWriteError(kWriteError);
}

bool TDataFile::restoreBufStream(QIODevice &Source)
{
    if (Source.bytesAvailable() < 8)
        return false;
    char head[8];
    if (Source.read(head, 8) != 8)
        return false;
    NewBlock(quint16(qFromLittleEndian<qint32>(head) & 0xFFFF));
    const qint64 count = qFromLittleEndian<qint32>(head + 4);
    if (count < 0 || Source.bytesAvailable() < count)
        return false;
    const QByteArray data = Source.read(count);
    WriteBuffer(data.constData(), data.size());
    return data.size() == count;
}

void TDataFile::CopyBlock(const TDataFile &DataFile)
{
    NewBlock(DataFile.FBlockType);
    WriteBuffer(DataFile.BufStream.constData(), DataFile.BufStream.size());
}

// ---- free routines ----

bool IsValidRecordTime(double Time)
{
    return !std::isnan(Time) && Time >= 0.0 && Time <= 36500.0;
}

bool IsNanSingle(quint32 Bits)
{
    return (Bits & 0x7F800000u) == 0x7F800000u && (Bits & 0x007FFFFFu) != 0;
}

int GetSampleCode(quint32 Bits)
{
    if (Bits == 0xFFFFFFFEu)
        return 2;
    if (Bits == 0xFFFFFFFFu)
        return 1;
    return 0;
}

quint32 SingleBits(float Value)
{
    quint32 bits;
    std::memcpy(&bits, &Value, 4);
    return bits;
}

float SingleFromBits(quint32 Bits)
{
    float value;
    std::memcpy(&value, &Bits, 4);
    return value;
}

void EncodeExtended(long double Value, unsigned char Out[10])
{
    quint64 mantissa = 0;
    int exponent = 0; // biased
    const bool negative = std::signbit(Value);
    if (std::isnan(Value)) {
        exponent = 0x7FFF;
        mantissa = 0xC000000000000000ull;
    } else if (std::isinf(Value)) {
        exponent = 0x7FFF;
        mantissa = 0x8000000000000000ull;
    } else if (Value != 0) {
        int e = 0;
        const long double m = std::frexp(std::fabs(Value), &e); // |Value| = m * 2^e, m in [0.5, 1)
        // m * 2^64 lies in [2^63, 2^64): the significand with its explicit integer bit.
        mantissa = quint64(std::ldexp(m, 64));
        exponent = e - 1 + 16383;
        if (exponent >= 0x7FFF) {
            exponent = 0x7FFF;
            mantissa = 0x8000000000000000ull;
        } else if (exponent <= 0) {
            const int shift = 1 - exponent; // denormal: exponent field 0 means 2^-16382
            mantissa = shift >= 64 ? 0 : mantissa >> shift;
            exponent = 0;
        }
    }
    qToLittleEndian(mantissa, Out);
    qToLittleEndian(quint16((negative ? 0x8000 : 0) | exponent), Out + 8);
}

long double DecodeExtended(const unsigned char In[10])
{
    const quint64 mantissa = qFromLittleEndian<quint64>(In);
    const quint16 se = qFromLittleEndian<quint16>(In + 8);
    const bool negative = (se & 0x8000) != 0;
    const int exponent = se & 0x7FFF;
    long double value;
    if (exponent == 0x7FFF) {
        value = (mantissa & 0x7FFFFFFFFFFFFFFFull) == 0 ? HUGE_VALL : std::nanl("");
    } else if (exponent == 0) {
        value = std::ldexp(static_cast<long double>(mantissa), 1 - 16383 - 63);
    } else {
        value = std::ldexp(static_cast<long double>(mantissa), exponent - 16383 - 63);
    }
    return negative ? -value : value;
}
