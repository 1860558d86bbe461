#include "document/settings/Settings.h"

#include "document/settings/AppPaths.h"
#include "document/settings/IniFile.h"

#include <QFileInfo>
#include <QLocale>

#include <algorithm>
#include <array>
#include <cmath>
#include <type_traits>

namespace kurvex {

namespace {

static_assert(std::is_same_v<std::int32_t, int>, "colour fields share the integer accessors");

// Values longer than this are cut, as the program always has.
constexpr qsizetype MaxValueLength = 255;
constexpr int MaxColour = 0xFFFFFF;

// One row of the file: where a field lives, its default when the key is
// missing (which differs from the reset default for "Mau ve 3" and "Net ve"),
// its range, and what to do with a value outside it.
struct Key {
    const char* section;
    const char* key;
    double missingDefault;
    double min;
    double max;
    bool clampToRange;  // false: a value outside the range takes the default
    bool Settings::*flag;
    int Settings::*integer;
    double Settings::*number;
};

constexpr Key FlagKey(const char* section, const char* key, double missing, bool Settings::*field)
{
    return {section, key, missing, 0, 0, true, field, nullptr, nullptr};
}
constexpr Key IntKey(const char* section, const char* key, double missing, double min, double max,
                     bool clamp, int Settings::*field)
{
    return {section, key, missing, min, max, clamp, nullptr, field, nullptr};
}
constexpr Key NumberKey(const char* section, const char* key, double missing, double Settings::*field)
{
    return {section, key, missing, -MaxInfinityBound, MaxInfinityBound, true, nullptr, nullptr, field};
}

constexpr const char* General = "Thiet lap chung";
constexpr const char* Drawing = "Che do ve";
constexpr const char* Study = "Khao sat";
constexpr const char* Computing = "Tinh toan";
constexpr const char* Other = "Khac";

// In record order, which is also the order of the file.
constexpr std::array<Key, 19> Keys = {{
    FlagKey(General, "Trang khoi dau", 1, &Settings::showStartPage),
    FlagKey(General, "Tu dong cap nhat", 1, &Settings::autoUpdate),
    FlagKey(General, "Hien nut dinh huong", 1, &Settings::showNavigationButtons),
    FlagKey(General, "Sao luu du phong", 1, &Settings::backupCopy),
    IntKey(Drawing, "Chat luong ve", 2, 1, 3, true, &Settings::drawQuality),
    FlagKey(Study, "Khao sat vo cuc", 0, &Settings::studyInfinityMode),
    NumberKey(Study, "Vo cuc am", -255, &Settings::negativeInfinity),
    NumberKey(Study, "Vo cuc duong", 255, &Settings::positiveInfinity),
    FlagKey(Study, "Ve bien gioi han", 1, &Settings::drawRegionBoundary),
    IntKey(Study, "Mau ve 1", 255, 0, MaxColour, false, &Settings::markColour1),
    IntKey(Study, "Mau ve 2", 16711680, 0, MaxColour, false, &Settings::markColour2),
    IntKey(Study, "Mau ve 3", 0, 0, MaxColour, false, &Settings::markColour3),
    IntKey(Study, "Net ve", 2, 1, MaxMarkLineWidth, true, &Settings::markLineWidth),
    IntKey(Computing, "Buoc nhay tinh toan chinh xac", 2, 1, 3, true, &Settings::precisionStep),
    FlagKey(Computing, "Khoi phuc so lieu khao sat", 1, &Settings::restoreExactValues),
    IntKey(Computing, "Lam tron", 6, 0, 6, true, &Settings::roundingDigits),
    IntKey(Computing, "Muc khoi phuc so lieu", 2, 1, 3, true, &Settings::restoreLevel),
    FlagKey(Other, "Mo thu vien", 1, &Settings::openLibrary),
    FlagKey(Other, "Thong ke luot su dung", 0, &Settings::usageReported),
}};

const Key& KeyOf(double Settings::*field)
{
    for (const Key& key : Keys)
        if (key.number == field)
            return key;
    return Keys.front();  // not reached: both bounds are in the table
}

// A strict decimal number: "2", "-255", "1.5e3". Words, "inf" and "nan" are not.
bool ReadNumber(const QString& text, double& value)
{
    bool ok = false;
    value = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok && std::isfinite(value);
}

QString FormatNumber(double value)
{
    return QLocale::c().toString(value, 'g', QLocale::FloatingPointShortest);
}

QString TextOf(const Settings& settings, const Key& key)
{
    if (key.flag)
        return settings.*key.flag ? QStringLiteral("1") : QStringLiteral("0");
    if (key.integer)
        return QString::number(settings.*key.integer);
    return FormatNumber(settings.*key.number);
}

// Brings one field into range; true when it had to be changed.
bool ClampField(Settings& settings, const Key& key)
{
    if (key.integer) {
        int& v = settings.*key.integer;
        if (v >= key.min && v <= key.max)
            return false;
        if (key.clampToRange)
            v = v < key.min ? int(key.min) : int(key.max);
        else
            v = int(key.missingDefault);
        return true;
    }
    if (key.number) {
        double& v = settings.*key.number;
        if (!std::isfinite(v)) {
            v = key.missingDefault;
            return true;
        }
        if (v >= key.min && v <= key.max)
            return false;
        v = v < key.min ? key.min : key.max;
        return true;
    }
    return false;
}

// Infinity bounds out of order go back to their defaults together: neither
// alone can be trusted to be the one the user meant.
bool OrderBounds(Settings& settings)
{
    if (settings.negativeInfinity < settings.positiveInfinity)
        return false;
    settings.negativeInfinity = KeyOf(&Settings::negativeInfinity).missingDefault;
    settings.positiveInfinity = KeyOf(&Settings::positiveInfinity).missingDefault;
    return true;
}

} // namespace

QString SettingsFilePath()
{
    return ProgramDataPath(QStringLiteral("Settings.ini"));
}

QString GetValue(const QString& file, const QString& section, const QString& key,
                 const QString& defaultValue)
{
    IniFile ini;
    if (!ini.Load(file))
        return defaultValue;
    bool found = false;
    const QString value = ini.Value(section, key, &found);
    return found ? value.left(MaxValueLength) : defaultValue;
}

bool WriteValue(const QString& file, const QString& section, const QString& key,
                const QString& value)
{
    IniFile ini;
    // A file that exists but cannot be read is not replaced by one holding a single key.
    if (!ini.Load(file) && QFileInfo::exists(file))
        return false;
    ini.SetValue(section, key, value);
    return ini.Save(file);
}

void UpdateDerived(Settings& settings)
{
    settings.sampleStep = SampleStepOf(settings.drawQuality);
    settings.restoreTolerance = settings.restoreLevel * 20 - 10;
}

void ResetToDefaults(Settings& settings)
{
    const bool usageReported = settings.usageReported;
    settings = Settings{};
    settings.usageReported = usageReported;
    UpdateDerived(settings);
}

void ClampSettings(Settings& settings)
{
    for (const Key& key : Keys)
        ClampField(settings, key);
    OrderBounds(settings);
    UpdateDerived(settings);
}

SettingsLoadReport LoadSetting(Settings& settings, const QString& file)
{
    SettingsLoadReport report;
    const QFileInfo info(file);
    IniFile ini;
    if (!info.exists() || info.isDir()) {
        report.fileMissing = true;
        ResetToDefaults(settings);
        SaveSetting(settings, file);  // a failed write is not the user's concern
        return report;
    }
    if (!ini.Load(file)) {
        report.unreadable = true;
        ResetToDefaults(settings);
        return report;
    }

    for (const Key& key : Keys) {
        bool found = false;
        const QString text = ini.Value(QString::fromLatin1(key.section),
                                       QString::fromLatin1(key.key), &found)
                                 .left(MaxValueLength);
        double value = key.missingDefault;
        if (found && !ReadNumber(text, value)) {
            value = key.missingDefault;
            report.repairedKeys << QString::fromLatin1(key.key);
        }
        if (key.flag) {
            settings.*key.flag = value != 0;
            continue;
        }
        if (key.integer) {
            // Taken rounded; a huge value is limited first so that it converts
            // safely (it is far outside every range all the same).
            settings.*key.integer = int(std::clamp(std::round(value), -1e9, 1e9));
        } else {
            settings.*key.number = value;
        }
        if (ClampField(settings, key) && !report.repairedKeys.contains(QString::fromLatin1(key.key)))
            report.repairedKeys << QString::fromLatin1(key.key);
    }
    if (OrderBounds(settings)) {
        for (double Settings::*field : {&Settings::negativeInfinity, &Settings::positiveInfinity}) {
            const QString name = QString::fromLatin1(KeyOf(field).key);
            if (!report.repairedKeys.contains(name))
                report.repairedKeys << name;
        }
    }
    UpdateDerived(settings);
    return report;
}

bool SaveSetting(const Settings& settings, const QString& file)
{
    IniFile ini;
    // Keep whatever else the file holds (comments, keys of other versions),
    // but never build on a file that exists and cannot be read.
    if (!ini.Load(file) && QFileInfo::exists(file) && !QFileInfo(file).isDir())
        return false;
    for (const Key& key : Keys)
        ini.SetValue(QString::fromLatin1(key.section), QString::fromLatin1(key.key), TextOf(settings, key));
    return ini.Save(file);
}

} // namespace kurvex
