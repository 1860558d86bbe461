#pragma once
// What an editor asks of the next click on the graph. An editor emits
// pickRequested with one of these and hides; the main window's mouse tool
// delivers the clicked world point back through the editor's DeliverPick,
// which fills the editor and shows it again.

namespace kurvex {

enum class PickMode {
    None = 0,
    LimitFrom,        ///< pick code "1", box 0: the "từ" limit (function editor)
    LimitTo,          ///< pick code "1", box 1: the "đến" limit
    Point,            ///< pick code "2": the point editor's coordinates
    LabelPosition,    ///< pick code "4": the label editor's position
    DataPoint,        ///< pick code "22": a row of the data grid
    LinePoint,        ///< pick code "23": point A of the line template
    CircleCentre,     ///< pick code "24"
    EllipseCentre,    ///< pick code "25"
    HyperbolaCentre,  ///< pick code "26"
};

/// The main window's pick code of a mode ("1", "2", "4", "22" to "26").
inline int PickCode(PickMode mode)
{
    switch (mode) {
    case PickMode::LimitFrom:
    case PickMode::LimitTo: return 1;
    case PickMode::Point: return 2;
    case PickMode::LabelPosition: return 4;
    case PickMode::DataPoint: return 22;
    case PickMode::LinePoint: return 23;
    case PickMode::CircleCentre: return 24;
    case PickMode::EllipseCentre: return 25;
    case PickMode::HyperbolaCentre: return 26;
    case PickMode::None: break;
    }
    return 0;
}

} // namespace kurvex
