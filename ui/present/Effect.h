#pragma once
// One presentation effect as a stepper: the player's timer calls Step once
// per tick and waits Interval milliseconds before the next; pausing stops
// the timer. A step never waits, never lets other events run, and reads
// the document only through the copies it took when it started, which the
// player compares with the document before every step.

#include "document/model/Document.h"
#include "document/settings/Settings.h"
#include "engine/formula/Parameters.h"
#include "render/view/SpaceRenderer.h"

#include <QString>
#include <QStringList>

namespace kurvex {

class EffectCanvas;

/// What an effect works on: the document, the settings and the function
/// selected when its dialog opened.
struct EffectTarget {
    Document& doc;
    const Settings& settings;
    int function = 0;
};

class Effect {
public:
    explicit Effect(const EffectTarget& target);
    virtual ~Effect() = default;

    /// Draws the picture the effect starts from onto the canvas; again when
    /// the picture changed its size (what was drawn so far is redrawn or lost).
    virtual void Begin(EffectCanvas& canvas) = 0;
    /// One step; false once the effect has come to its end by itself.
    virtual bool Step(EffectCanvas& canvas) = 0;
    /// Milliseconds until the next step at the player's speed (0 "Nhanh",
    /// 1 "Vừa phải", 2 "Chậm").
    virtual int Interval(int speed) const = 0;
    /// The run is over: what the last frame shows stays on the picture,
    /// except what only a running effect shows (a marker, the pen). The
    /// canvas keeps nothing of the effect afterwards.
    virtual void Finish(EffectCanvas& canvas);
    /// The progress bar was moved by hand (only effects that are Seekable).
    virtual void Seek(EffectCanvas& canvas, int position);
    /// Whether the progress bar may be moved by hand.
    virtual bool Seekable() const { return false; }

    /// True while the function, the space and the parameters are those the
    /// effect started with: the document was not closed or changed under it.
    bool StillValid() const;

    /// The progress bar's range and position, and the information box.
    int progressMax = 100;
    int progress = 0;
    QStringList info;

protected:
    /// The options a redraw of the space would use.
    RenderOptions Rendering() const;
    /// The contrast colour of the space's first background colour.
    std::int32_t Contrast() const;
    /// The function as it was when the effect started.
    const FunctionRecord& Function() const { return m_function; }
    /// The function changed by the effect itself (a failed interpolation).
    void FunctionChanged();

    Document& m_doc;
    const Settings& m_settings;
    int m_index = 0;
    int m_space = 1;

private:
    FunctionRecord m_function;
    RecordArray<ParameterRecord> m_parameters;
};

/// The speed index of the player clamped to 0 to 2.
int SpeedIndex(int speed);

/// The document's parameters as the formula engine takes them.
ParameterList DocumentParameters(const Document& doc);

} // namespace kurvex
