#include "platform/spreadsheet/TZipWriter.h"

#include <QDateTime>
#include <algorithm>
#include <stdexcept>
#include <vector>
#include <zlib.h>

namespace {
constexpr size_t kOutputChunk = 256 * 1024;
constexpr uint64_t k32 = 0xFFFFFFFFu;

void Put16(std::string &s, uint16_t v)
{
    s += char(v & 0xFF);
    s += char(v >> 8);
}

void Put32(std::string &s, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        s += char((v >> (8 * i)) & 0xFF);
}

void Put64(std::string &s, uint64_t v)
{
    for (int i = 0; i < 8; ++i)
        s += char((v >> (8 * i)) & 0xFF);
}
} // namespace

struct TZipWriter::TState
{
    z_stream z{};
    bool zReady = false;
    bool inEntry = false;
    bool finished = false;
    std::string out;     // compressed bytes not yet handed to the file
    std::string central; // the central directory, one record per finished member
    uint64_t offset = 0; // bytes handed to the file so far
    uint64_t entries = 0;
    // The member being written.
    std::string name;
    uint64_t localOffset = 0;
    uint32_t crc = 0;
    uint64_t rawSize = 0;
    uint64_t packedSize = 0;
    uint16_t dosTime = 0, dosDate = 0;
};

TZipWriter::TZipWriter(const QString &FileName)
    : FFileName(FileName), FFile(FileName), F(std::make_unique<TState>())
{
    QString error;
    if (!FFile.Open(&error))
        Fail(error);
    if (deflateInit2(&F->z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        Fail(QStringLiteral("The compressor cannot start."));
    F->zReady = true;
    F->out.reserve(kOutputChunk + 64 * 1024);
    // Every member carries the time the archive was started, in the local time of the archive format.
    const QDateTime now = QDateTime::currentDateTime();
    const QDate d = now.date();
    const QTime t = now.time();
    F->dosDate = uint16_t(((std::max(d.year(), 1980) - 1980) << 9) | (d.month() << 5) | d.day());
    F->dosTime = uint16_t((t.hour() << 11) | (t.minute() << 5) | (t.second() / 2));
}

TZipWriter::~TZipWriter()
{
    if (F->zReady)
        deflateEnd(&F->z);
    // Without Finish the temporary file goes with FFile and the target stays as it was.
}

void TZipWriter::Fail(const QString &Reason)
{
    FFile.Cancel();
    throw std::runtime_error(
        QStringLiteral("Cannot write the file \"%1\": %2").arg(FFileName, Reason).toStdString());
}

void TZipWriter::FlushOutput()
{
    if (F->out.empty())
        return;
    QString error;
    if (!FFile.Write(F->out.data(), qsizetype(F->out.size()), &error))
        Fail(error);
    F->out.clear();
}

void TZipWriter::Emit(const char *Data, size_t Size)
{
    F->out.append(Data, Size);
    F->offset += Size;
    if (F->out.size() >= kOutputChunk)
        FlushOutput();
}

void TZipWriter::BeginEntry(std::string_view Name)
{
    if (F->inEntry || F->finished)
        throw std::logic_error("A ZIP member starts only after the one before it has ended");
    F->inEntry = true;
    F->name.assign(Name);
    F->localOffset = F->offset;
    F->crc = uint32_t(crc32(0, nullptr, 0));
    F->rawSize = F->packedSize = 0;
    if (deflateReset(&F->z) != Z_OK)
        Fail(QStringLiteral("The compressor cannot restart."));

    // The checksum and sizes follow the data (flag bit 3), so the header goes out before the data.
    std::string h;
    Put32(h, 0x04034b50);
    Put16(h, 20); // version needed: deflate
    Put16(h, 0x0008);
    Put16(h, 8); // deflated
    Put16(h, F->dosTime);
    Put16(h, F->dosDate);
    Put32(h, 0);
    Put32(h, 0);
    Put32(h, 0);
    Put16(h, uint16_t(F->name.size()));
    Put16(h, 0);
    h += F->name;
    Emit(h.data(), h.size());
}

void TZipWriter::Deflate(const char *Data, size_t Size, int Flush)
{
    F->z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(Data));
    F->z.avail_in = uInt(Size);
    unsigned char chunk[64 * 1024];
    int result = Z_OK;
    do {
        F->z.next_out = chunk;
        F->z.avail_out = sizeof chunk;
        result = deflate(&F->z, Flush);
        if (result == Z_STREAM_ERROR)
            Fail(QStringLiteral("The compressor failed."));
        const size_t produced = sizeof chunk - F->z.avail_out;
        F->packedSize += produced;
        Emit(reinterpret_cast<const char *>(chunk), produced);
    } while (F->z.avail_out == 0 || (Flush == Z_FINISH && result != Z_STREAM_END));
}

void TZipWriter::Write(std::string_view Data)
{
    if (!F->inEntry)
        throw std::logic_error("ZIP data written outside a member");
    // zlib counts in 32 bits: very large pieces go in slices.
    constexpr size_t kSlice = size_t(1) << 30;
    for (size_t at = 0; at < Data.size(); at += kSlice) {
        const size_t n = std::min(kSlice, Data.size() - at);
        F->crc = uint32_t(crc32_z(F->crc, reinterpret_cast<const Bytef *>(Data.data() + at), n));
        F->rawSize += n;
        Deflate(Data.data() + at, n, Z_NO_FLUSH);
    }
}

void TZipWriter::EndEntry()
{
    if (!F->inEntry)
        throw std::logic_error("No ZIP member to end");
    Deflate(nullptr, 0, Z_FINISH);
    F->inEntry = false;
    // The data descriptor holds 32-bit sizes: a bigger member would need the 64-bit extension of the
    // header too, and no sheet comes near it (a sheet has at most 1048576 rows).
    if (F->rawSize > k32 || F->packedSize > k32)
        Fail(QStringLiteral("The part \"%1\" exceeds 4 GiB.").arg(QString::fromStdString(F->name)));
    std::string d;
    Put32(d, 0x08074b50);
    Put32(d, F->crc);
    Put32(d, uint32_t(F->packedSize));
    Put32(d, uint32_t(F->rawSize));
    Emit(d.data(), d.size());

    // Its central directory record; an offset beyond 4 GiB goes into a ZIP64 extra field.
    const bool far = F->localOffset >= k32;
    std::string &c = F->central;
    Put32(c, 0x02014b50);
    Put16(c, far ? 45 : 20); // made by
    Put16(c, far ? 45 : 20); // needed
    Put16(c, 0x0008);
    Put16(c, 8);
    Put16(c, F->dosTime);
    Put16(c, F->dosDate);
    Put32(c, F->crc);
    Put32(c, uint32_t(F->packedSize));
    Put32(c, uint32_t(F->rawSize));
    Put16(c, uint16_t(F->name.size()));
    Put16(c, far ? 12 : 0);
    Put16(c, 0); // comment
    Put16(c, 0); // disk
    Put16(c, 0); // internal attributes
    Put32(c, 0); // external attributes
    Put32(c, far ? uint32_t(k32) : uint32_t(F->localOffset));
    c += F->name;
    if (far) {
        Put16(c, 0x0001);
        Put16(c, 8);
        Put64(c, F->localOffset);
    }
    ++F->entries;
}

void TZipWriter::Finish()
{
    if (F->inEntry)
        EndEntry();
    if (F->finished)
        throw std::logic_error("The ZIP archive is finished already");
    const uint64_t directoryOffset = F->offset;
    const uint64_t directorySize = F->central.size();
    Emit(F->central.data(), F->central.size());
    std::string().swap(F->central);

    // More than 65535 members or offsets beyond 4 GiB need the ZIP64 end records before the classic one.
    const bool zip64 = F->entries > 0xFFFF || directoryOffset >= k32 || directorySize >= k32;
    std::string e;
    if (zip64) {
        const uint64_t recordOffset = F->offset;
        Put32(e, 0x06064b50);
        Put64(e, 44); // size of the rest of this record
        Put16(e, 45);
        Put16(e, 45);
        Put32(e, 0);
        Put32(e, 0);
        Put64(e, F->entries);
        Put64(e, F->entries);
        Put64(e, directorySize);
        Put64(e, directoryOffset);
        Put32(e, 0x07064b50); // locator
        Put32(e, 0);
        Put64(e, recordOffset);
        Put32(e, 1);
    }
    Put32(e, 0x06054b50);
    Put16(e, 0);
    Put16(e, 0);
    Put16(e, zip64 ? 0xFFFF : uint16_t(F->entries));
    Put16(e, zip64 ? 0xFFFF : uint16_t(F->entries));
    Put32(e, zip64 ? uint32_t(k32) : uint32_t(directorySize));
    Put32(e, zip64 ? uint32_t(k32) : uint32_t(directoryOffset));
    Put16(e, 0);
    Emit(e.data(), e.size());
    FlushOutput();
    F->finished = true;
    QString error;
    if (!FFile.Commit(&error))
        Fail(error);
}
