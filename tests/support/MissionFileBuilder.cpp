/*
 * Records a mission file as a queue of blocks and raw pieces and turns that queue into bytes on
 * request. Payload calls store deferred writes and keep a running byte count; FileBytes replays
 * them through TDataFile into a temporary file and reads it back. If raw pieces are queued or the
 * standard signature is dropped, the result is inflated, cut at the counted sizes, joined anew
 * with the raw bytes and deflated. The counts must therefore match what the writer emits byte for
 * byte, or the later cuts shift.
 */
#include "support/MissionFileBuilder.h"

#include "datafile/uAnsiCodePage.h"
#include "datafile/uDataFile1V0.h"

#include <QFile>
#include <QTemporaryDir>
#include <stdexcept>
#include <zlib.h>

BlockPayload &BlockPayload::Word(quint16 v)
{
    // The value is captured by copy because the write runs later, in WriteTo, and runs again each
    // time the file is built.
    FOps.push_back([v](TDataFile &f) { f.WriteWord(v); });
    FSize += 2;
    return *this;
}

BlockPayload &BlockPayload::Smallint(qint16 v)
{
    FOps.push_back([v](TDataFile &f) { f.WriteSmallint(v); });
    FSize += 2;
    return *this;
}

BlockPayload &BlockPayload::Longint(qint32 v)
{
    FOps.push_back([v](TDataFile &f) { f.WriteLongint(v); });
    FSize += 4;
    return *this;
}

BlockPayload &BlockPayload::Single(float v)
{
    FOps.push_back([v](TDataFile &f) { f.WriteSingle(v); });
    FSize += 4;
    return *this;
}

BlockPayload &BlockPayload::SingleBits(quint32 bits)
{
    // Written as a Longint: the same four bytes, without passing a NaN through a float.
    return Longint(qint32(bits));
}

BlockPayload &BlockPayload::Double(double v)
{
    FOps.push_back([v](TDataFile &f) { f.WriteDouble(v); });
    FSize += 8;
    return *this;
}

BlockPayload &BlockPayload::Extended(long double v)
{
    FOps.push_back([v](TDataFile &f) { f.WriteExtended(v); });
    FSize += 10;
    return *this;
}

BlockPayload &BlockPayload::String(const QString &s)
{
    FOps.push_back([s](TDataFile &f) { f.WriteString(s); });
    // Counts a two-byte length plus the ANSI bytes, not the QString characters. The length wraps
    // at 16 bits, so a string of 65540 bytes counts 2 + 4 = 6.
    FSize += 2 + StringToAnsi(s).size() % 65536;
    return *this;
}

BlockPayload &BlockPayload::Bytes(const QByteArray &b)
{
    FOps.push_back([b](TDataFile &f) { f.WriteBuffer(b.constData(), b.size()); });
    FSize += b.size();
    return *this;
}

BlockPayload &BlockPayload::Mission(const TMissionData &m)
{
    FOps.push_back([m](TDataFile &f) { WriteMissionData(m, f); });
    // 84 covers everything but the characters of the five strings, which are added below in ANSI
    // bytes. A changed record layout needs a new number here.
    FSize += 84;
    for (const QString *s : {&m.sQelType, &m.sQelVersion, &m.sID, &m.sTitle, &m.sOperator})
        FSize += StringToAnsi(*s).size();
    return *this;
}

// Replays the writes in call order without using them up. The caller opens the block before and
// writes it after, as FileBytes does.
void BlockPayload::WriteTo(TDataFile &File) const
{
    for (const auto &op : FOps)
        op(File);
}

quint32 MissionFileBuilder::Value(float v)
{
    return ::SingleBits(v);
}

SampleRecord MissionFileBuilder::Record(double Days, std::initializer_list<float> Values)
{
    SampleRecord r{Days, {}};
    for (float v : Values)
        r.Columns.push_back(Value(v));
    return r;
}

SampleRecord MissionFileBuilder::RawRecord(double Days, std::initializer_list<quint32> Bits)
{
    return SampleRecord{Days, std::vector<quint32>(Bits)};
}

MissionFileBuilder &MissionFileBuilder::Block(quint16 Type, const BlockPayload &Payload)
{
    FItems.push_back(Item{false, Type, Payload, {}});
    return *this;
}

MissionFileBuilder &MissionFileBuilder::Creator(const QString &Name)
{
    return Block(1, BlockPayload().String(Name));
}

MissionFileBuilder &MissionFileBuilder::RecordingStart(double DaysSince2000)
{
    return Block(2, BlockPayload().Double(DaysSince2000));
}

MissionFileBuilder &MissionFileBuilder::Channels(const QStringList &Names)
{
    // The names follow one another without a count. An empty list gives a payload of size 0, for
    // which the splice in FileBytes takes no bytes.
    BlockPayload p;
    for (const QString &n : Names)
        p.String(n);
    return Block(6, p);
}

MissionFileBuilder &MissionFileBuilder::Records(const std::vector<SampleRecord> &Records)
{
    // All records go into one block, with no split at the 16-bit block size. With 3 columns a
    // record takes 8 + 3 * 4 = 20 bytes, so 3276 records (65520 bytes) still fit.
    BlockPayload p;
    for (const SampleRecord &r : Records) {
        p.Double(r.Days);
        for (quint32 bits : r.Columns)
            p.SingleBits(bits);
    }
    return Block(8, p);
}

MissionFileBuilder &MissionFileBuilder::Mission(const TMissionData &Data)
{
    return Block(27, BlockPayload().Mission(Data));
}

MissionFileBuilder &MissionFileBuilder::RawContent(const QByteArray &Bytes)
{
    FItems.push_back(Item{true, 0, {}, Bytes});
    return *this;
}

MissionFileBuilder &MissionFileBuilder::Signature(const QString &Name, quint16 W1, quint16 W2)
{
    FStandardSignature = false;
    // Goes to the front whatever was queued before, so the call may come at any point in the
    // chain; a second call lands ahead of the first.
    FItems.insert(FItems.begin(), Item{false, 0, BlockPayload().String(Name).Word(W1).Word(W2), {}});
    return *this;
}

MissionFileBuilder &MissionFileBuilder::NoSignature()
{
    FStandardSignature = false;
    return *this;
}

QByteArray MissionFileBuilder::FileBytes() const
{
    QTemporaryDir dir;
    if (!dir.isValid())
        throw std::runtime_error("no temporary folder");
    const QString path = dir.filePath(QStringLiteral("m.kvibex"));
    {
        auto file = TDataFile::CreateSave(path);
        for (const Item &item : FItems) {
            // The writer makes whole blocks only, so raw pieces wait for the splice below.
            if (item.Raw)
                continue;
            file->NewBlock(item.Type);
            item.Payload.WriteTo(*file);
            file->WriteBlock();
        }
        file->Close();
    }
    QByteArray bytes = ReadFile(path);
    bool hasRaw = false;
    for (const Item &item : FItems)
        hasRaw = hasRaw || item.Raw;
    // Without raw pieces or a changed signature the writer's own compressed bytes are returned;
    // the splice compresses again with Deflate.
    if (FStandardSignature && !hasRaw)
        return bytes;

    // Splice: drop the standard signature if asked, and put the raw pieces between the blocks.
    const QByteArray written = Inflate(bytes);
    // A 4-byte block header, then 2 + 9 bytes for the name and two words of 2 bytes: 15.
    const qsizetype signatureSize = 4 + 15;
    // The cursor walks the written content and starts behind the standard signature even when that
    // is dropped. Raw pieces do not move it, as they are not in there.
    qsizetype cursor = signatureSize;
    QByteArray content = FStandardSignature ? written.left(signatureSize) : QByteArray();
    for (const Item &item : FItems) {
        if (item.Raw) {
            content += item.Bytes;
        } else if (item.Payload.Size() > 0) {
            // Header plus payload, with the size wrapped at 16 bits: a payload of 10 bytes takes
            // 14 from the written content, one of 65540 takes 4 + 4 = 8.
            const qsizetype length = 4 + item.Payload.Size() % 65536;
            content += written.mid(cursor, length);
            cursor += length;
        }
    }
    return Deflate(content);
}

QByteArray MissionFileBuilder::Content() const
{
    return Inflate(FileBytes());
}

QString MissionFileBuilder::Save(const QString &FileName) const
{
    WriteFile(FileName, FileBytes());
    return FileName;
}

TMissionData MissionFileBuilder::SampleMission(float LevelOn, float LevelOff)
{
    TMissionData m;
    m.fileVersion = 3;
    m.version = 2;
    m.sQelType = QStringLiteral("QEL407");
    m.sQelVersion = QStringLiteral("2.14");
    m.sID = QStringLiteral("M-0042");
    m.sTitle = QStringLiteral("Transport Zürich–Basel");
    m.sOperator = QStringLiteral("J. Doe");
    m.rec_starttime = 46000.25;
    m.rec_endtime = 46014.75;
    m.rec_ctrl = 0x0103;
    m.options = 0x0010;
    m.rec_startmode = 1;
    m.rec_stopmode = 2;
    m.rtc_starttime = 46000.0;
    m.rtc_stoptime = 46020.0;
    m.adxl_level_on = LevelOn;
    m.adxl_level_off = LevelOff;
    m.rec_fast_rate = 0.000625;
    m.buffer_pre_cnts = 64;
    m.buffer_post_cnts = 256;
    m.rec_std_mask = 0x00FF;
    m.tb_meas_rate = 60.0;
    return m;
}

QByteArray MissionFileBuilder::Deflate(const QByteArray &Content, int Level)
{
    // Room for the worst case; compress2 then sets size to the length really used, and the buffer
    // is cut to it.
    uLongf size = compressBound(uLong(Content.size()));
    QByteArray out(qsizetype(size), Qt::Uninitialized);
    if (compress2(reinterpret_cast<Bytef *>(out.data()), &size,
                  reinterpret_cast<const Bytef *>(Content.constData()), uLong(Content.size()), Level) != Z_OK)
        throw std::runtime_error("compress2 failed");
    out.resize(qsizetype(size));
    return out;
}

QByteArray MissionFileBuilder::Inflate(const QByteArray &FileBytes)
{
    bool intact = false;
    QByteArray out = InflatePrefix(FileBytes, &intact);
    if (!intact)
        throw std::runtime_error("not a complete zlib stream");
    return out;
}

QByteArray MissionFileBuilder::InflatePrefix(const QByteArray &FileBytes, bool *Intact)
{
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        throw std::runtime_error("inflateInit failed");
    QByteArray out;
    char buf[65536];
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(FileBytes.constData()));
    z.avail_in = uInt(FileBytes.size());
    int rc;
    // Output is appended before rc is looked at, so bytes decoded by the failing call are kept.
    // Cut-off input ends the loop with Z_BUF_ERROR once no progress is possible, damaged data or a
    // wrong checksum with Z_DATA_ERROR. Bytes behind the stream's end are ignored.
    do {
        z.next_out = reinterpret_cast<Bytef *>(buf);
        z.avail_out = sizeof buf;
        rc = inflate(&z, Z_NO_FLUSH);
        out.append(buf, qsizetype(sizeof buf - z.avail_out));
    } while (rc == Z_OK);
    inflateEnd(&z);
    if (Intact)
        *Intact = rc == Z_STREAM_END;
    return out;
}

void MissionFileBuilder::WriteFile(const QString &FileName, const QByteArray &Bytes)
{
    QFile f(FileName);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(Bytes) != Bytes.size())
        throw std::runtime_error("cannot write " + FileName.toStdString());
}

QByteArray MissionFileBuilder::ReadFile(const QString &FileName)
{
    QFile f(FileName);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + FileName.toStdString());
    return f.readAll();
}
