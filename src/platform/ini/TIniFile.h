#pragma once
// A Windows-style ini file (sections, key=value lines) kept in memory and written back on demand.
// Section and key names match without regard to case; sections and keys keep the order in which
// they were read or first written.
#include <QString>
#include <QStringList>
#include <memory>

class TIniFile
{
  public:
    explicit TIniFile(const QString &fileName);
    ~TIniFile();
    TIniFile(const TIniFile &) = delete;
    TIniFile &operator=(const TIniFile &) = delete;

    QString FileName() const { return FFileName; }

    QString ReadString(const QString &section, const QString &key, const QString &def) const;
    // Reads a decimal integer; a missing key or a value that is no integer gives def.
    int ReadInteger(const QString &section, const QString &key, int def) const;
    // Reads an integer: any value other than 0 is true; a value that is no integer gives def.
    bool ReadBool(const QString &section, const QString &key, bool def) const;
    // Reads a real with "." as decimal point; a value that does not convert gives def.
    double ReadFloat(const QString &section, const QString &key, double def) const;

    void WriteString(const QString &section, const QString &key, const QString &value);
    void WriteInteger(const QString &section, const QString &key, int value);
    void WriteBool(const QString &section, const QString &key, bool value);
    // The shortest form with at most 15 significant digits ("-6", "2.5", "1000").
    void WriteFloat(const QString &section, const QString &key, double value);

    bool SectionExists(const QString &section) const;
    bool ValueExists(const QString &section, const QString &key) const;
    // Key names of a section in file order.
    QStringList ReadSection(const QString &section) const;
    QStringList ReadSections() const;
    void EraseSection(const QString &section);
    void DeleteKey(const QString &section, const QString &key);

    // Writes the file through a temporary file that replaces it only once complete, so a failed write
    // leaves the previous file as it was; false when it cannot be written (LastError says why).
    bool UpdateFile();
    QString LastError() const { return FLastError; }

  private:
    struct TImpl;
    QString FFileName;
    QString FLastError;
    std::unique_ptr<TImpl> FImpl;
};
