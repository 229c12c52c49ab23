/*
 * Keeps a whole ini file in a SimpleIni object and converts between its UTF-8 bytes and QString at
 * each call. The constructor reads the file once; after that, reads and writes touch only memory
 * until UpdateFile turns everything into text and replaces the file. The typed readers and writers
 * all go through ReadString and WriteString.
 */
#include "platform/ini/TIniFile.h"

#include "platform/system/SafeFileWrite.h"

#include <QFile>
#include <SimpleIni.h>

struct TIniFile::TImpl
{
    // The flags turn off UTF-8 mode, multiple keys and multi-line values. With multiple keys off,
    // a key repeated in a section keeps its last value.
    CSimpleIniA ini{false, false, false};
};

namespace {
QByteArray Utf8(const QString &s)
{
    return s.toUtf8();
}
} // namespace

TIniFile::TIniFile(const QString &fileName) : FFileName(fileName), FImpl(std::make_unique<TImpl>())
{
    FImpl->ini.SetSpaces(false);
    QFile f(fileName);
    // A file that cannot be opened leaves the ini empty, so reads give their defaults.
    if (f.open(QIODevice::ReadOnly)) {
        const QByteArray data = f.readAll();
        FImpl->ini.LoadData(data.constData(), static_cast<size_t>(data.size()));
    }
}

TIniFile::~TIniFile() = default;

QString TIniFile::ReadString(const QString &section, const QString &key, const QString &def) const
{
    // The null default tells a missing key from one with an empty value, which is returned as an
    // empty string. The temporary byte arrays live until the call ends.
    const char *v = FImpl->ini.GetValue(Utf8(section).constData(), Utf8(key).constData(), nullptr);
    return v ? QString::fromUtf8(v) : def;
}

int TIniFile::ReadInteger(const QString &section, const QString &key, int def) const
{
    bool ok = false;
    // A missing key gives an empty text, which fails to convert and so leads to def. " 12 " reads
    // as 12, "12.5" gives def.
    const int v = ReadString(section, key, QString()).trimmed().toInt(&ok, 10);
    return ok ? v : def;
}

bool TIniFile::ReadBool(const QString &section, const QString &key, bool def) const
{
    bool ok = false;
    // Words are not understood: "true" gives def, while "-1" is true.
    const int v = ReadString(section, key, QString()).trimmed().toInt(&ok, 10);
    return ok ? v != 0 : def;
}

double TIniFile::ReadFloat(const QString &section, const QString &key, double def) const
{
    bool ok = false;
    const double v = ReadString(section, key, QString()).trimmed().toDouble(&ok);
    return ok ? v : def;
}

void TIniFile::WriteString(const QString &section, const QString &key, const QString &value)
{
    FImpl->ini.SetValue(Utf8(section).constData(), Utf8(key).constData(), Utf8(value).constData());
}

void TIniFile::WriteInteger(const QString &section, const QString &key, int value)
{
    WriteString(section, key, QString::number(value));
}

void TIniFile::WriteBool(const QString &section, const QString &key, bool value)
{
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TIniFile::WriteFloat(const QString &section, const QString &key, double value)
{
    // Fifteen digits keep 0.1 as "0.1"; a sum such as 0.1 + 0.2 is written as "0.3" and reads back
    // as that.
    WriteString(section, key, QString::number(value, 'g', 15));
}

bool TIniFile::SectionExists(const QString &section) const
{
    return FImpl->ini.GetSection(Utf8(section).constData()) != nullptr;
}

bool TIniFile::ValueExists(const QString &section, const QString &key) const
{
    return FImpl->ini.GetValue(Utf8(section).constData(), Utf8(key).constData(), nullptr) != nullptr;
}

QStringList TIniFile::ReadSection(const QString &section) const
{
    CSimpleIniA::TNamesDepend keys;
    FImpl->ini.GetAllKeys(Utf8(section).constData(), keys);
    // SimpleIni hands the names out in its own sorted order; sorting by load order restores that
    // of the file.
    keys.sort(CSimpleIniA::Entry::LoadOrder());
    QStringList out;
    for (const auto &k : keys)
        out << QString::fromUtf8(k.pItem);
    return out;
}

QStringList TIniFile::ReadSections() const
{
    CSimpleIniA::TNamesDepend sections;
    FImpl->ini.GetAllSections(sections);
    sections.sort(CSimpleIniA::Entry::LoadOrder());
    QStringList out;
    for (const auto &s : sections)
        out << QString::fromUtf8(s.pItem);
    return out;
}

void TIniFile::EraseSection(const QString &section)
{
    // A null key deletes the section with all its keys.
    FImpl->ini.Delete(Utf8(section).constData(), nullptr);
}

void TIniFile::DeleteKey(const QString &section, const QString &key)
{
    // The section itself stays, even when this was its last key.
    FImpl->ini.Delete(Utf8(section).constData(), Utf8(key).constData());
}

bool TIniFile::UpdateFile()
{
    std::string data;
    FLastError.clear();
    if (FImpl->ini.Save(data) < 0) {
        FLastError = QStringLiteral("the settings could not be put into text");
        return false;
    }
    // Windows ini files end their lines with CR LF.
    QByteArray bytes = QByteArray::fromStdString(data);
    // Line ends are first reduced to LF, since replacing LF directly would turn an existing CR LF
    // into CR CR LF.
    bytes.replace("\r\n", "\n");
    bytes.replace("\n", "\r\n");
    return WriteFileSafely(FFileName, bytes, &FLastError);
}
