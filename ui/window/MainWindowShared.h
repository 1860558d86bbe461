#pragma once
// What the main window's source files share: the tree keys of objects and
// groups ("3h", "d") and the number texts the object commands write.

#include "document/model/DocumentRecords.h"

#include <QChar>
#include <qnamespace.h>
#include <QString>

#include <cmath>

namespace kurvex {

/// The role in which tree items carry their key.
constexpr int KeyRole = Qt::UserRole + 1;

/// The kind of a tree key's letter: "h" function, "d" point, "n" label, "g" region.
inline ObjectKind KindOf(QChar letter)
{
    if (letter == QLatin1Char('d'))
        return ObjectKind::Point;
    if (letter == QLatin1Char('n'))
        return ObjectKind::Label;
    if (letter == QLatin1Char('g'))
        return ObjectKind::Region;
    return ObjectKind::Function;
}

/// The layer switch (showKind index) of a group key: "h" 0, "d" 1, "n" 2, "g" 3.
inline int LayerOf(const QString& groupKey)
{
    return groupKey == QLatin1String("h") ? 0 : groupKey == QLatin1String("d") ? 1
         : groupKey == QLatin1String("n") ? 2 : 3;
}

/// A number with up to 15 significant digits, as formulas and data texts take it.
inline QString Plain(double value)
{
    return QString::number(value, 'g', 15);
}

/// A number rounded to `decimals` places; never -0.
inline double Round(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    const double r = std::round(value * scale) / scale;
    return r == 0.0 ? 0.0 : r;
}

} // namespace kurvex
