#pragma once
// The command map of the main window: one table of every command, with its
// item name, caption, shortcut, icon, handler, enabling rule and the menu or
// toolbar it sits in. The menu bar, the toolbars, the context menus and the
// keys are built from the table, and the tests read it
// (F_Dothi::CommandMap()).
//
// Rows come in the order the program builds them: a menu row before the
// rows placed in that menu, separators where they stand.

namespace kurvex {

class F_Dothi;

/// What a row of the map makes.
enum class RowKind : unsigned char {
    Menu,       ///< a menu: in the menu bar, a submenu, a context menu or a button's drop-down
    Separator,  ///< a separator in a menu or a toolbar
    Command,    ///< a named command: an action in its menu or toolbar (or a key alone)
    Key,        ///< a key with no command of its own, acting while its widget has the focus
};

/// When a command is enabled.
enum class EnableRule : unsigned char {
    Always,       ///< always, except while the document is locked
    Later,        ///< never: the window of the command is not part of the program yet
    UndoSteps,    ///< while there is a step to take back
    RedoSteps,    ///< while there is a step to do again
    ZoomIn,       ///< while the zoom level is below the largest
    ZoomOut,      ///< while the zoom level is above the smallest
    StretchY,     ///< while unitY can be doubled
    ShrinkY,      ///< while unitY can be halved
    StretchX,     ///< while unitX can be doubled
    ShrinkX,      ///< while unitX can be halved
    RecentEntry,  ///< while the recent documents have the entry (shown only then)
    // The study commands follow the function selected in the object tree.
    CartesianSelected,  ///< a "y=f(x)" or "x=f(y)" function is selected
    CurveSelected,      ///< a function other than "Thucnghiem" is selected
    SecondCartesian,    ///< a Cartesian function is selected and another lies in its space
    FamilySelected,     ///< a Cartesian function is selected whose formula depends on a parameter
    Presentation,       ///< a function is selected that the presentation (the row's argument) plays
    TransformSelected,  ///< a Cartesian function or a point is selected (the transformations)
};

/// True for the rules that follow the selection of the object tree.
constexpr bool FollowsSelection(EnableRule rule)
{
    return rule == EnableRule::CartesianSelected || rule == EnableRule::CurveSelected ||
           rule == EnableRule::SecondCartesian || rule == EnableRule::FamilySelected ||
           rule == EnableRule::Presentation || rule == EnableRule::TransformSelected;
}

/// Flags of a row.
enum CommandFlag : unsigned {
    Checkable = 1u << 0,
    Checked = 1u << 1,         ///< checked when built
    TreeKey = 1u << 2,         ///< the shortcut acts only in the object tree, once per key press
    KeepWhenLocked = 1u << 3,  ///< stays usable while the document is locked
    // Object menu: the kinds of selected object a row is shown for (none: all).
    ForFunctions = 1u << 4,
    ForDataFunctions = 1u << 5,  ///< "Thucnghiem" functions only
    ForPoints = 1u << 6,
    ForLabels = 1u << 7,
    ForRegions = 1u << 8,
    Repeats = 1u << 9,         ///< a key that acts again and again while it is held
};

/// A command's action: the window and the row's argument.
using CommandHandler = void (*)(F_Dothi& window, int argument);

/// Where rows sit, beside the object names of menus and toolbars.
inline constexpr const char* MenuBar = "<menu bar>";        ///< Menu rows: in the menu bar
inline constexpr const char* ContextMenu = "<context>";     ///< Menu rows: a context menu
inline constexpr const char* NoPlace = "";                  ///< Command rows: a key alone
inline constexpr const char* WindowKey = "<window>";        ///< Key rows: anywhere in the window
inline constexpr const char* TreeFocus = "<object tree>";   ///< Key rows: in the object tree
inline constexpr const char* SpaceListFocus = "<space list>";
inline constexpr const char* PictureFocus = "<picture>";

/// One row of the command map.
struct CommandRow {
    RowKind kind = RowKind::Command;
    /// The item name ("Taomoi", "lon", "TTc0"); for a menu row the menu's
    /// object name; empty for separators and keys.
    const char* name = "";
    /// Menu rows: MenuBar, ContextMenu, the parent menu's name, or the name of
    /// the toolbar command whose drop-down it is. Other rows: the menu or
    /// toolbar they sit in (NoPlace for a command that is a key alone), or
    /// for keys the widget they act in.
    const char* place = NoPlace;
    /// UTF-8, as shown; "&" marks the access key. A menu row's title.
    const char* caption = "";
    /// The key sequence ("Ctrl+N", "F11", "Del"), or several that do the
    /// same, separated by "; " ("Ctrl+Y; Ctrl+Shift+Z"); empty for none.
    const char* shortcut = "";
    /// Toolbar buttons: the icon theme's name for the icon.
    const char* icon = "";
    /// The tooltip; empty: the caption without its "&".
    const char* tooltip = "";
    /// Nothing for a command whose window comes later.
    CommandHandler handler = nullptr;
    int argument = 0;
    EnableRule enabled = EnableRule::Always;
    unsigned flags = 0;

    constexpr CommandRow With(unsigned more) const
    {
        CommandRow s = *this;
        s.flags |= more;
        return s;
    }
    constexpr CommandRow When(EnableRule rule) const
    {
        CommandRow s = *this;
        s.enabled = rule;
        return s;
    }
    constexpr CommandRow Captioned(const char* text) const
    {
        CommandRow s = *this;
        s.caption = text;
        return s;
    }
    constexpr CommandRow Keyed(const char* keys) const
    {
        CommandRow s = *this;
        s.shortcut = keys;
        return s;
    }
};

} // namespace kurvex
