// TDataFile: the block file of mission files. The file is one zlib stream whose content is a run of
// blocks (type Word, size Word, payload); payloads hold little-endian primitives.
#pragma once

#include "datafile/uExceptions1V0.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <memory>

class QIODevice;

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
    qint32 ReadLongint();
    qint16 ReadSmallint();
    quint16 ReadWord();
    float ReadSingle();
    double ReadDouble();
    long double ReadExtended();
    QString ReadString();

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
    quint16 BlockSize() const { return quint16(BufStream.size()); }
    quint16 BlockPos() const { return quint16(FBufPos); }

  private:
    struct TZipState;
    TDataFile();

    void ReadBuffer(void *Data, qsizetype Size);
    qsizetype ReadZip(char *Data, qsizetype Size); // raises on damaged data
    bool ReadZipWord(quint16 &Value);
    void WriteZip(const char *Data, qsizetype Size);
    void WriteZipWord(quint16 Value);

    QByteArray BufStream; // the current block's payload
    qsizetype FBufPos = 0;
    std::unique_ptr<TZipState> ZipStream;
    quint16 FBlockType = 0;
};

// Record times are days since the recording start: valid when not NaN and within 0 to 36500.
bool IsValidRecordTime(double Time);
// True for a NaN bit pattern (exponent all ones, mantissa not zero).
bool IsNanSingle(quint32 Bits);
// 2 for the event separator 0xFFFFFFFE, 1 for the missing value 0xFFFFFFFF, else 0.
int GetSampleCode(quint32 Bits);

// Raw 32 bits of a Single and back.
quint32 SingleBits(float Value);
float SingleFromBits(quint32 Bits);

// The 10-byte x87 extended layout, encoded and decoded without relying on long double's own layout.
void EncodeExtended(long double Value, unsigned char Out[10]);
long double DecodeExtended(const unsigned char In[10]);
