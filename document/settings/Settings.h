#pragma once
// The program's settings: one plain record for the whole run, loaded from
// Settings.ini at start-up and written back when the user confirms the
// settings dialog. Other code reads the fields directly.
//
// The file is an initialisation file of sections in brackets and
// "key=value" lines; booleans are written 0 or 1, numbers as decimal text.

#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace kurvex {

/// The widest line, in pixels, that computed marks may be drawn with.
constexpr int MaxMarkLineWidth = 10;
/// The largest magnitude allowed for the numbers used as infinity: beyond it
/// the width of a study range overflows and scans never end.
constexpr double MaxInfinityBound = 1e15;

struct Settings {
    // The initial values are the defaults after "Macdinh" (reset).
    bool showStartPage = true;          ///< "Trang khoi dau"
    bool autoUpdate = true;             ///< "Tu dong cap nhat"
    bool showNavigationButtons = true;  ///< "Hien nut dinh huong"
    bool backupCopy = true;             ///< "Sao luu du phong" (stored and shown only)
    int drawQuality = 2;                ///< "Chat luong ve", 1 to 3
    bool studyInfinityMode = false;     ///< "Khao sat vo cuc"
    double negativeInfinity = -255;     ///< "Vo cuc am"
    double positiveInfinity = 255;      ///< "Vo cuc duong"
    bool drawRegionBoundary = true;     ///< "Ve bien gioi han"
    std::int32_t markColour1 = 255;         ///< "Mau ve 1", red in the low byte
    std::int32_t markColour2 = 16711680;    ///< "Mau ve 2"
    std::int32_t markColour3 = 65535;       ///< "Mau ve 3"
    int markLineWidth = 1;              ///< "Net ve", 1 to MaxMarkLineWidth
    int precisionStep = 2;              ///< "Buoc nhay tinh toan chinh xac", 1 to 3
    bool restoreExactValues = true;     ///< "Khoi phuc so lieu khao sat"
    int roundingDigits = 6;             ///< "Lam tron", 0 to 6
    int restoreLevel = 2;               ///< "Muc khoi phuc so lieu", 1 to 3
    bool openLibrary = true;            ///< "Mo thu vien"
    bool usageReported = false;         ///< "Thong ke luot su dung"

    // Derived from the fields above by UpdateDerived.
    double sampleStep = 0.5;            ///< 2^(2*drawQuality-5): 0.125, 0.5, 2
    int restoreTolerance = 30;          ///< restoreLevel*20-10: 10, 30, 50
};

/// What LoadSetting found.
struct SettingsLoadReport {
    bool fileMissing = false;   ///< no file (or a folder in its place): defaults written
    bool unreadable = false;    ///< a file that could not be read: defaults used, file left alone
    QStringList repairedKeys;   ///< keys whose value was not a number or out of range

    /// Whether message 23 is due: the settings could not be read at all.
    bool NeedsMessage() const { return fileMissing || unreadable; }
};

/// The full path of Settings.ini for this run (see ProgramDataFolder).
QString SettingsFilePath();

/// Reads one value: trimmed, at most 255 characters; `defaultValue` when the
/// key is missing or the file cannot be read.
QString GetValue(const QString& file, const QString& section, const QString& key,
                 const QString& defaultValue);

/// Writes one value, keeping the rest of the file; true when it was written.
bool WriteValue(const QString& file, const QString& section, const QString& key,
                const QString& value);

/// Fills the record from the file. A missing file gives the reset defaults,
/// written as a fresh file; a key that is missing, not a number or out of
/// range gets its own default alone and the file is left as it is.
SettingsLoadReport LoadSetting(Settings& settings, const QString& file);

/// Writes every field, in record order, under its section and key; false when
/// the file could not be written (a half-written file is never left).
bool SaveSetting(const Settings& settings, const QString& file);

/// "Macdinh": every field but usageReported to its reset default, derived values updated.
void ResetToDefaults(Settings& settings);

/// Brings every field into its range (see the field comments) and updates the
/// derived values. Infinity bounds that are not finite or not in order go back
/// to their defaults.
void ClampSettings(Settings& settings);

/// The sampling factor of a drawing quality (1 to 3, clamped): 0.125, 0.5, 2.
inline double SampleStepOf(int drawQuality)
{
    return std::ldexp(1.0, 2 * std::clamp(drawQuality, 1, 3) - 5);
}

/// Computes sampleStep and restoreTolerance from the record.
void UpdateDerived(Settings& settings);

} // namespace kurvex
