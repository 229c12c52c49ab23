// Builds mission files for tests: well-formed blocks go through TDataFile's write side; raw content
// bytes and a replaced signature let a test make every kind of malformed file.
#pragma once

#include "datafile/uMissionData.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class TDataFile;

// The typed content of one block's payload.
class BlockPayload
{
  public:
    BlockPayload &Word(quint16 v);
    BlockPayload &Smallint(qint16 v);
    BlockPayload &Longint(qint32 v);
    BlockPayload &Single(float v);
    BlockPayload &SingleBits(quint32 bits); // a Single given by its raw bits (codes, NaNs)
    BlockPayload &Double(double v);
    BlockPayload &Extended(long double v);
    BlockPayload &String(const QString &s);
    BlockPayload &Bytes(const QByteArray &b);
    BlockPayload &Mission(const TMissionData &m);

    qsizetype Size() const { return FSize; }
    void WriteTo(TDataFile &File) const;

  private:
    std::vector<std::function<void(TDataFile &)>> FOps;
    qsizetype FSize = 0;
};

// One sample record: the time in days since the recording start and one raw Single per column.
struct SampleRecord
{
    double Days = 0;
    std::vector<quint32> Columns;
};

class MissionFileBuilder
{
  public:
    static constexpr quint32 kSeparator = 0xFFFFFFFEu;
    static constexpr quint32 kMissing = 0xFFFFFFFFu;
    static quint32 Value(float v);
    // A record of float values.
    static SampleRecord Record(double Days, std::initializer_list<float> Values);
    // A record of raw column bits.
    static SampleRecord RawRecord(double Days, std::initializer_list<quint32> Bits);
    static constexpr double kMsPerDay = 86400000.0;

    MissionFileBuilder &Block(quint16 Type, const BlockPayload &Payload);
    MissionFileBuilder &Creator(const QString &Name = QStringLiteral("qel407_reader.exe"));
    MissionFileBuilder &RecordingStart(double DaysSince2000);
    MissionFileBuilder &Channels(const QStringList &Names);
    MissionFileBuilder &Records(const std::vector<SampleRecord> &Records);
    MissionFileBuilder &Mission(const TMissionData &Data);
    // Raw bytes placed into the decompressed content at this point (truncated headers, size-0 blocks).
    MissionFileBuilder &RawContent(const QByteArray &Bytes);
    // Replaces the standard signature block ("BRAXOLITE", 1, 0) by this one.
    MissionFileBuilder &Signature(const QString &Name, quint16 W1, quint16 W2);
    // Leaves the standard signature block out; the first block is whatever comes first.
    MissionFileBuilder &NoSignature();

    // The decompressed content and the file's bytes.
    QByteArray Content() const;
    QByteArray FileBytes() const;
    // Writes the file; returns FileName.
    QString Save(const QString &FileName) const;

    // A mission record with plausible values and levels on/off.
    static TMissionData SampleMission(float LevelOn = 2.0f, float LevelOff = 1.5f);

    static QByteArray Deflate(const QByteArray &Content, int Level = 1);
    static QByteArray Inflate(const QByteArray &FileBytes);
    // What zlib inflates from a file, damaged or not, before it stops; Intact tells whether it met the
    // end of the stream with a matching checksum.
    static QByteArray InflatePrefix(const QByteArray &FileBytes, bool *Intact = nullptr);
    static void WriteFile(const QString &FileName, const QByteArray &Bytes);
    static QByteArray ReadFile(const QString &FileName);

  private:
    struct Item
    {
        bool Raw = false;
        quint16 Type = 0;
        BlockPayload Payload;
        QByteArray Bytes;
    };
    std::vector<Item> FItems;
    bool FStandardSignature = true;
};
