// TDataFile: the block file of mission files. The file is one zlib stream whose content is a run of
// blocks (type Word, size Word, payload); payloads hold little-endian primitives.
#pragma once

#include "datafile/uExceptions1V0.h"

#include <QByteArray>
#include <QString>
#include <QtEndian>
#include <QtGlobal>
#include <cstring>
#include <memory>

class QIODevice;

inline float SingleFromBits(quint32 Bits);

// Where and why the content of a file stopped delivering blocks: what the ReadBlock call that
// returned false met.
struct TContentEnd
{
    enum TKind {
        ceNone,        // reading has not ended
        ceWhole,       // the end of the content; the stream's checksum matches
        ceBadChecksum, // the end of the content, but the stream's checksum does not match it
        ceCut,         // the file ends inside the compressed stream
        ceDamaged,     // the compressed data is not valid from some point on
        ceBlockCut,    // the content ends inside a block header or payload
        ceEmptyBlock,  // a block of size 0
    };
    TKind Kind = ceNone;
    qint64 ContentOffset = -1; // content bytes before the block that could not be read
    qint64 FileOffset = -1;    // where in the file decompression stopped (about, for damaged data)
    qint64 FileSize = -1;

    // True when blocks may have been lost: everything but a whole, intact stream.
    bool EndedEarly() const { return Kind != ceNone && Kind != ceWhole; }
};

class TDataFile
{
  public:
    // Opens FileName for reading; raises EFOpenError when it cannot be opened.
    static std::unique_ptr<TDataFile> CreateLoad(const QString &FileName);
    // Creates (truncates) FileName and writes the signature block "BRAXOLITE", 1, 0; raises
    // EFCreateError when it cannot be created.
    static std::unique_ptr<TDataFile> CreateSave(const QString &FileName);

    // Completes a written zlib stream (when Close was not called) and closes the file.
    ~TDataFile();
    TDataFile(const TDataFile &) = delete;
    TDataFile &operator=(const TDataFile &) = delete;

    // Write side: completes the zlib stream and closes the file; raises EWriteError when the data
    // cannot be written. A block begun but not written is dropped. Safe to call more than once.
    void Close();

    // Read side.
    bool IsLoadOk();
    bool ReadBlock(); // never raises
    qint32 ReadLongint() { return qFromLittleEndian(ReadRaw<qint32>()); }
    qint16 ReadSmallint() { return qFromLittleEndian(ReadRaw<qint16>()); }
    quint16 ReadWord() { return qFromLittleEndian(ReadRaw<quint16>()); }
    float ReadSingle() { return SingleFromBits(qFromLittleEndian(ReadRaw<quint32>())); }
    double ReadDouble();
    long double ReadExtended();
    QString ReadString();
    // Why the last ReadBlock that returned false stopped.
    const TContentEnd &ContentEnd() const { return FContentEnd; }

    // The current payload in place, for callers that decode it themselves; RaiseReadError is what a
    // typed read past the end of the payload does.
    const char *BlockData() const { return FData; }
    [[noreturn]] void RaiseReadError();
    // Moves the position on by Size bytes, raising like a typed read at the end of the payload.
    void SkipBytes(qsizetype Size)
    {
        if (Size > FSize - FBufPos)
            RaiseReadError();
        FBufPos += Size;
    }

    // Write side.
    void NewBlock(quint16 wsType);
    void WriteLongint(qint32 ilData);
    void WriteSmallint(qint16 isData);
    void WriteWord(quint16 wsData);
    void WriteSingle(float dData);
    void WriteDouble(double dData);
    void WriteExtended(long double dData);
    void WriteString(const QString &sData);
    // Appends raw bytes to the block being built (what the typed writes use).
    void WriteBuffer(const void *Data, qsizetype Size);
    void WriteBlock();

    void storeBufStream(QIODevice &Target) const;
    bool restoreBufStream(QIODevice &Source);
    void CopyBlock(const TDataFile &DataFile);

    quint16 BlockType() const { return FBlockType; }
    quint16 BlockSize() const { return quint16(FSize); }
    quint16 BlockPos() const { return quint16(FBufPos); }

  private:
    struct TZipState;
    TDataFile();

    template <typename T> T ReadRaw()
    {
        if (FSize - FBufPos < qsizetype(sizeof(T)))
            RaiseReadError();
        T v;
        std::memcpy(&v, FData + FBufPos, sizeof(T));
        FBufPos += qsizetype(sizeof(T));
        return v;
    }
    void ReadBuffer(void *Data, qsizetype Size);
    // Content bytes from the decompressor, across its chunks; fewer than Size once the content ends.
    qsizetype ReadZip(char *Data, qsizetype Size);
    bool NextChunk();
    bool ReadZipWord(quint16 &Value);
    void NoteContentEnd(bool InsideBlock);
    void WriteZip(const char *Data, qsizetype Size);
    void WriteZipWord(quint16 Value);
    void SetWrittenView();

    QByteArray BufStream; // the block being written, or a read payload that spanned two chunks
    const char *FData = nullptr; // the current block's payload
    qsizetype FSize = 0;
    qsizetype FBufPos = 0;
    std::unique_ptr<TZipState> ZipStream;
    quint16 FBlockType = 0;

    // Reading: the unread part of the decompressor's current chunk.
    const char *FCur = nullptr;
    const char *FEnd = nullptr;
    const char *FChunkStart = nullptr;
    qint64 FChunkOffset = 0; // content offset of FChunkStart
    quint32 FAdler = 1;      // Adler-32 of the chunks read before the current one
    TContentEnd FContentEnd;
};

// Record times are days since the recording start: valid when not NaN and within 0 to 36500.
inline bool IsValidRecordTime(double Time)
{
    return Time >= 0.0 && Time <= 36500.0; // false for a NaN
}
// True for a NaN bit pattern (exponent all ones, mantissa not zero).
inline bool IsNanSingle(quint32 Bits)
{
    return (Bits & 0x7F800000u) == 0x7F800000u && (Bits & 0x007FFFFFu) != 0;
}
// 2 for the event separator 0xFFFFFFFE, 1 for the missing value 0xFFFFFFFF, else 0.
inline int GetSampleCode(quint32 Bits)
{
    return Bits == 0xFFFFFFFEu ? 2 : Bits == 0xFFFFFFFFu ? 1 : 0;
}

// Raw 32 bits of a Single and back.
inline quint32 SingleBits(float Value)
{
    quint32 bits;
    std::memcpy(&bits, &Value, 4);
    return bits;
}
inline float SingleFromBits(quint32 Bits)
{
    float value;
    std::memcpy(&value, &Bits, 4);
    return value;
}

// The 10-byte x87 extended layout, encoded and decoded without relying on long double's own layout.
void EncodeExtended(long double Value, unsigned char Out[10]);
long double DecodeExtended(const unsigned char In[10]);
