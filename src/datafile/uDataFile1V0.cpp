/*
 * Reads and writes a zlib-compressed file of blocks, each a 16-bit type, a 16-bit size and a
 * payload, in little-endian order. On reading, ReadBlock makes one payload current and the typed
 * Read calls consume it; on writing, NewBlock starts a block, the Write calls fill it, WriteBlock
 * compresses it and Close finishes the stream. FData, FSize and FBufPos describe the current
 * payload in both directions, with FData pointing either into a decompressed chunk or into
 * BufStream. When ReadBlock fails on an open file, FContentEnd tells why.
 */
#include "datafile/uDataFile1V0.h"

#include "datafile/uAdler32.h"
#include "datafile/uAnsiCodePage.h"
#include "datafile/uInflatePipe.h"

#include <QFile>
#include <QIODevice>
#include <QtEndian>
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <zlib.h>

namespace {

constexpr qsizetype kChunk = 64 * 1024;
const QString kReadError = QStringLiteral("Stream read error");
const QString kWriteError = QStringLiteral("Stream write error");

} // namespace

// The zlib side of the file: a decompressor over the file on reading, a deflate stream into it on
// writing.
struct TDataFile::TZipState
{
    QFile File; // writing
    z_stream Z{};
    bool Writing = false;
    bool Open = false; // the deflate stream is initialised (writing) or the decompressor runs (reading)
    QByteArray Out;    // compressed output buffer (writing)
    std::unique_ptr<TInflatePipe> Pipe; // reading

    // Close clears Open after its own deflateEnd, so the deflate state is released here only if
    // that has not happened yet.
    ~TZipState()
    {
        if (Open && Writing)
            deflateEnd(&Z);
    }
};

// The state object exists from construction on; the other methods dereference ZipStream without
// checking it.
TDataFile::TDataFile() : ZipStream(std::make_unique<TZipState>()) {}

TDataFile::~TDataFile()
{
    try {
        Close();
    } catch (const Exception &) {
        // A destructor cannot report; writers who care call Close() themselves.
    }
}

// Only opens the file and starts the decompressor. The content is not examined until the first
// ReadBlock, which IsLoadOk performs to test the header.
std::unique_ptr<TDataFile> TDataFile::CreateLoad(const QString &FileName)
{
    std::unique_ptr<TDataFile> f(new TDataFile());
    auto file = std::make_unique<QFile>(FileName);
    if (!file->open(QIODevice::ReadOnly))
        throw EFOpenError(QStringLiteral("Cannot open file \"%1\". %2").arg(FileName, file->errorString()));
    f->ZipStream->Pipe = std::make_unique<TInflatePipe>(std::move(file));
    f->ZipStream->Open = true;
    return f;
}

// An existing file is truncated at once. The header block is written here, before the caller's
// first block: 2 length bytes, 9 characters and two words make the 15 bytes that IsLoadOk expects.
std::unique_ptr<TDataFile> TDataFile::CreateSave(const QString &FileName)
{
    std::unique_ptr<TDataFile> f(new TDataFile());
    TZipState &z = *f->ZipStream;
    z.Writing = true;
    z.File.setFileName(FileName);
    if (!z.File.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EFCreateError(
            QStringLiteral("Cannot create file \"%1\". %2").arg(FileName, z.File.errorString()));
    // Level 1 is zlib's fastest compression. Open is still false if this fails, so no destructor
    // calls deflateEnd on a stream that was never initialised.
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

// Must be called explicitly by a writer that needs to know whether the file was completed, since
// the last compressed bytes leave zlib only here. A second call does nothing, because Open is
// cleared on each way out.
void TDataFile::Close()
{
    TZipState &z = *ZipStream;
    if (!z.Open)
        return;
    if (z.Writing) {
        BufStream.clear(); // a block begun but not written is dropped
        SetWrittenView();
        z.Z.next_in = nullptr;
        z.Z.avail_in = 0;
        int rc;
        // Finishing can yield more output than one buffer holds, so deflate is repeated with an
        // emptied buffer until it reports Z_STREAM_END or a real error.
        do {
            z.Z.next_out = reinterpret_cast<Bytef *>(z.Out.data());
            z.Z.avail_out = uInt(z.Out.size());
            rc = deflate(&z.Z, Z_FINISH);
            const qint64 have = z.Out.size() - qint64(z.Z.avail_out);
            if (have > 0 && z.File.write(z.Out.constData(), have) != have) {
                // The stream is ended and Open cleared before the throw, so that the destructors
                // do not try to finish or release it again.
                deflateEnd(&z.Z);
                z.Open = false;
                z.File.close();
                throw EWriteError(kWriteError);
            }
        } while (rc == Z_OK || rc == Z_BUF_ERROR);
        deflateEnd(&z.Z);
        z.Open = false;
        // QFile buffers writes, so a failure such as a full disk may show up only at the flush;
        // its result is taken before the file is closed.
        const bool flushed = z.File.flush();
        z.File.close();
        if (rc != Z_STREAM_END || !flushed)
            throw EWriteError(kWriteError);
    } else {
        z.Open = false;
        z.Pipe.reset(); // stops the decompressor and closes the file
        // These pointers may refer to chunk memory held by the pipe, so none of them may outlive
        // it.
        FCur = FEnd = FChunkStart = nullptr;
        FData = nullptr;
        FSize = 0;
    }
}

// ---- reading ----

bool TDataFile::NextChunk()
{
    TZipState &z = *ZipStream;
    if (!z.Pipe)
        return false;
    // A chunk enters the checksum and the offset when it is left, not when it arrives. The
    // position in the content is therefore FChunkOffset + (FCur - FChunkStart) at any moment. At
    // the end FChunkStart becomes null, so a repeated call cannot count the last chunk twice.
    if (FChunkStart) {
        FAdler = UpdateAdler32(FAdler, reinterpret_cast<const unsigned char *>(FChunkStart), FEnd - FChunkStart);
        FChunkOffset += FEnd - FChunkStart;
    }
    const TInflatePipe::TChunk *c = z.Pipe->Next();
    if (!c) {
        FCur = FEnd = FChunkStart = nullptr;
        return false;
    }
    FChunkStart = FCur = c->Data.get();
    FEnd = FCur + c->Size;
    return true;
}

// Copies across chunk borders as needed. A result below Size means that the content has ended, and
// the bytes delivered so far are consumed.
qsizetype TDataFile::ReadZip(char *Data, qsizetype Size)
{
    qsizetype done = 0;
    while (done < Size) {
        if (FCur == FEnd && !NextChunk())
            break;
        const qsizetype n = std::min(Size - done, qsizetype(FEnd - FCur));
        std::memcpy(Data + done, FCur, size_t(n));
        FCur += n;
        done += n;
    }
    return done;
}

bool TDataFile::ReadZipWord(quint16 &Value)
{
    char b[2];
    // The usual case takes both bytes from the current chunk; ReadZip joins a word that straddles
    // two chunks.
    if (FEnd - FCur >= 2) {
        std::memcpy(b, FCur, 2);
        FCur += 2;
    } else if (ReadZip(b, 2) != 2) {
        return false;
    }
    Value = qFromLittleEndian<quint16>(b);
    return true;
}

// Works out why ReadBlock stopped. InsideBlock says that part of a block had already been read,
// which turns an otherwise whole stream into a cut block.
void TDataFile::NoteContentEnd(bool InsideBlock)
{
    const TInflatePipe *pipe = ZipStream->Pipe.get();
    FContentEnd.FileSize = pipe ? pipe->FileSize() : -1;
    if (!pipe || FCur != nullptr) {
        // Content is still there: a size-0 block stopped the reading.
        FContentEnd.Kind = TContentEnd::ceEmptyBlock;
        return;
    }
    FContentEnd.FileOffset = pipe->EndOffset();
    switch (pipe->End()) {
    case TInflatePipe::TEnd::Whole:
        if (InsideBlock)
            FContentEnd.Kind = TContentEnd::ceBlockCut;
        else
            FContentEnd.Kind = FAdler == pipe->Trailer() ? TContentEnd::ceWhole : TContentEnd::ceBadChecksum;
        break;
    case TInflatePipe::TEnd::Cut:
        FContentEnd.Kind = TContentEnd::ceCut;
        break;
    default:
        FContentEnd.Kind = TContentEnd::ceDamaged;
        break;
    }
}

// Makes the next block current and returns false when there is none to deliver. The previous
// payload view is given up first, so pointers into it must not be used after this call.
bool TDataFile::ReadBlock()
{
    FData = nullptr;
    FSize = 0;
    FBufPos = 0;
    BufStream.clear();
    FContentEnd = TContentEnd();
    if (!ZipStream->Pipe)
        return false;
    // The position of the block's header, noted before any of it is consumed. If it is 100 and one
    // lone byte follows, the failed word read moves the position to 101, and the difference
    // reveals a cut header.
    FContentEnd.ContentOffset = FChunkOffset + (FCur - FChunkStart);
    quint16 type = 0;
    quint16 size = 0;
    if (!ReadZipWord(type)) {
        // Nothing at all left is the end of the content; a lone byte is a cut header.
        NoteContentEnd(FContentEnd.ContentOffset != FChunkOffset + (FCur - FChunkStart));
        return false;
    }
    FBlockType = type;
    if (!ReadZipWord(size)) {
        NoteContentEnd(true);
        return false;
    }
    if (size == 0) {
        NoteContentEnd(false);
        if (FContentEnd.Kind != TContentEnd::ceEmptyBlock) {
            // The stream ended right after a size-0 header: the block itself is the fault.
            FContentEnd.Kind = TContentEnd::ceEmptyBlock;
        }
        return false;
    }
    // A payload lying wholly in the current chunk is used in place without copying; one that
    // crosses a chunk border is gathered in BufStream. The readers see no difference, as they go
    // through FData.
    if (FEnd - FCur >= size) {
        FData = FCur;
        FCur += size;
    } else {
        BufStream.resize(size);
        if (ReadZip(BufStream.data(), size) != size) {
            BufStream.clear(); // a payload not delivered whole leaves the block empty
            NoteContentEnd(true);
            return false;
        }
        FData = BufStream.constData();
    }
    FSize = size;
    return true;
}

// Consumes the first block, so it belongs directly after CreateLoad. Both accepted names have nine
// characters, which fits the required size of 15; the two words after the name are not examined.
bool TDataFile::IsLoadOk()
{
    if (!ReadBlock() || FBlockType != 0 || BlockSize() != 15)
        return false;
    const QString name = ReadString();
    return name == QLatin1String("BRAXOLITE") || name == QLatin1String("TELVANOUR");
}

void TDataFile::RaiseReadError()
{
    // Moving the position to the end makes any later read of at least one byte from this block
    // fail as well, instead of continuing at a wrong place.
    FBufPos = FSize;
    throw EReadError(kReadError);
}

void TDataFile::ReadBuffer(void *Data, qsizetype Size)
{
    // The check comes before the copy, so a value is delivered whole or not at all and the
    // position never passes FSize.
    if (Size > FSize - FBufPos)
        RaiseReadError();
    std::memcpy(Data, FData + FBufPos, size_t(Size));
    FBufPos += Size;
}

double TDataFile::ReadDouble()
{
    return std::bit_cast<double>(qFromLittleEndian(ReadRaw<quint64>()));
}

long double TDataFile::ReadExtended()
{
    // The file holds ten bytes for this type whatever the size of long double on the platform,
    // hence the decoding by hand.
    unsigned char b[10];
    ReadBuffer(b, 10);
    return DecodeExtended(b);
}

QString TDataFile::ReadString()
{
    // A stored length of 0 yields a single space, not an empty string, so an empty string written
    // by WriteString does not read back as empty.
    QString result = QStringLiteral(" ");
    const quint16 n = ReadWord();
    if (n > 0) {
        if (n > FSize - FBufPos)
            RaiseReadError();
        result = AnsiToString(FData + FBufPos, n);
        FBufPos += n;
    }
    return result;
}

// ---- writing ----

void TDataFile::SetWrittenView()
{
    FData = BufStream.constData();
    FSize = BufStream.size();
}

// Discards the current block, whether it was read or built but not yet written, and starts an
// empty one at position 0.
void TDataFile::NewBlock(quint16 wsType)
{
    BufStream.clear();
    SetWrittenView();
    FBufPos = 0;
    FBlockType = wsType;
}

void TDataFile::WriteBuffer(const void *Data, qsizetype Size)
{
    // The block is built at its position; writes always append in practice. A payload being read
    // becomes the block being built first.
    if (FData != BufStream.constData())
        BufStream = QByteArray(FData, FSize);
    const qsizetype end = FBufPos + Size;
    // The buffer grows only when the write passes its end; a write at an earlier position
    // overwrites the bytes there.
    if (end > BufStream.size())
        BufStream.resize(end);
    if (Size > 0)
        std::memcpy(BufStream.data() + FBufPos, Data, size_t(Size));
    FBufPos = end;
    SetWrittenView();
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
    // Converted first, because the length word counts the bytes stored, not the characters of a
    // Unicode encoding.
    const QByteArray bytes = StringToAnsi(sData);
    const quint16 n = quint16(bytes.size() % 65536);
    WriteWord(n);
    WriteBuffer(bytes.constData(), n);
}

// Feeds bytes to the deflate stream and needs a file opened by CreateSave; on a file opened for
// reading, or after Close, it throws.
void TDataFile::WriteZip(const char *Data, qsizetype Size)
{
    TZipState &z = *ZipStream;
    if (!z.Open || !z.Writing)
        throw EWriteError(kWriteError);
    z.Z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(Data));
    z.Z.avail_in = uInt(Size);
    // One call may fill the output buffer before taking all input, so the loop runs until the
    // input is used up. No output at all is normal too: zlib holds data back until more arrives or
    // Close finishes the stream.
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
    if (FData != BufStream.constData())
        BufStream = QByteArray(FData, FSize);
    // An empty block is skipped because ReadBlock treats a size of 0 as the end of the blocks,
    // which would hide everything written after it.
    if (BufStream.isEmpty())
        return;
    WriteZipWord(FBlockType);
    WriteZipWord(quint16(BufStream.size() % 65536));
    WriteZip(BufStream.constData(), BufStream.size());
    // The type is kept, so further Write calls without NewBlock build another block of the same
    // type.
    BufStream.clear();
    SetWrittenView();
    FBufPos = 0;
}

// Saves the current block with two 32-bit numbers, type and size, in front, unlike the 16-bit
// header in the file itself. An empty block leaves no record at all.
void TDataFile::storeBufStream(QIODevice &Target) const
{
    if (BlockSize() == 0)
        return;
    char head[8];
    qToLittleEndian<qint32>(FBlockType, head);
    qToLittleEndian<qint32>(BlockSize(), head + 4);
    if (Target.write(head, 8) != 8 || Target.write(FData, FSize) != FSize)
        throw EWriteError(kWriteError);
}

bool TDataFile::restoreBufStream(QIODevice &Source)
{
    if (Source.bytesAvailable() < 8)
        return false;
    char head[8];
    if (Source.read(head, 8) != 8)
        return false;
    // With fewer than 8 bytes available the current block is untouched; from here on it is
    // replaced, so a failure below leaves the new type with an empty or incomplete payload.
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
    // NewBlock clears BufStream, which may hold the very bytes to be copied, so they are
    // duplicated first.
    const QByteArray payload(DataFile.FData, DataFile.FSize); // the other file may be this one
    NewBlock(DataFile.FBlockType);
    WriteBuffer(payload.constData(), payload.size());
}

// ---- free routines ----

void EncodeExtended(long double Value, unsigned char Out[10])
{
    // The layout is a 64-bit significand with explicit integer bit, then a 16-bit word of sign and
    // 15-bit exponent. It is built by arithmetic, independent of how the platform stores long
    // double. Zero keeps both parts at 0, and signbit preserves the sign of a negative zero.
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
        // frexp's fraction starts at 0.5 and the format's significand at 1, hence the - 1. For
        // 1.0, m is 0.5 and e is 1, giving mantissa 2^63 and exponent 16383.
        exponent = e - 1 + 16383;
        if (exponent >= 0x7FFF) {
            exponent = 0x7FFF;
            mantissa = 0x8000000000000000ull;
        } else if (exponent <= 0) {
            const int shift = 1 - exponent; // denormal: exponent field 0 means 2^-16382
            // Shifting a 64-bit value by 64 or more is undefined in C++, so such tiny values
            // become 0 explicitly. Bits shifted out are cut off, not rounded.
            mantissa = shift >= 64 ? 0 : mantissa >> shift;
            exponent = 0;
        }
    }
    qToLittleEndian(mantissa, Out);
    qToLittleEndian(quint16((negative ? 0x8000 : 0) | exponent), Out + 8);
}

// The inverse of EncodeExtended; the sign is applied last, so it also reaches zero and infinity.
long double DecodeExtended(const unsigned char In[10])
{
    const quint64 mantissa = qFromLittleEndian<quint64>(In);
    const quint16 se = qFromLittleEndian<quint16>(In + 8);
    const bool negative = (se & 0x8000) != 0;
    const int exponent = se & 0x7FFF;
    long double value;
    if (exponent == 0x7FFF) {
        // The mask drops the explicit integer bit: with no other bit set the value is infinity,
        // otherwise a NaN.
        value = (mantissa & 0x7FFFFFFFFFFFFFFFull) == 0 ? HUGE_VALL : std::nanl("");
    } else if (exponent == 0) {
        value = std::ldexp(static_cast<long double>(mantissa), 1 - 16383 - 63);
    } else {
        // The significand is read as an integer with 63 fraction bits, hence the - 63: mantissa
        // 2^63 with exponent 16383 gives 2^63 * 2^-63 = 1. Exponent 0 above uses the scale of
        // exponent 1, as denormals require.
        value = std::ldexp(static_cast<long double>(mantissa), exponent - 16383 - 63);
    }
    return negative ? -value : value;
}
