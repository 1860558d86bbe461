// The player bar: slides in above the graph while a presentation plays.

#include "ui/present/Playbox.h"

#include "render/view/ViewTransform.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>

#include <cmath>

namespace kurvex {

namespace {

/// The bar is 640 twips high and moves 50 twips per 30 ms tick.
constexpr double BarTwips = 640.0;
// With these values the bar travels the 650 twips from its start to the column's top in about 13
// ticks, roughly 0.4 s, whatever the screen's twips per pixel.
constexpr double SlideTwips = 50.0;
constexpr int SlideInterval = 30;
/// It starts hidden behind the toolbar: its top 650 twips above the column.
constexpr double StartTwips = -650.0;
/// Light yellow.
constexpr QRgb BarColour = 0xFFFFFFE1;

// The result stays a double so the slide can add fractions of a pixel each tick; rounding happens
// only when LayOut sets the geometry.
double Pixels(double twips)
{
    return twips / TwipsPerPixel;
}

} // namespace

// The bar's geometry and m_graphTop both use this one rounded value, so the graph starts exactly
// under the bar.
int Playbox::BarHeight()
{
    return int(std::lround(Pixels(BarTwips)));
}

// As a child of the column, the bar's geometry is in the column's coordinates. It stays hidden
// until SlideIn.
Playbox::Playbox(QWidget& column, QWidget& graph) : QFrame(&column), m_column(column), m_graph(graph)
{
    setObjectName(QStringLiteral("Playbox"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor::fromRgba(BarColour));
    setPalette(palette);
    hide();

    // The order of the captions fixes the indices that Button(i) and the handlers below rely on;
    // index 3 is the close button.
    const char* captions[4] = {"Chạy", "Tạm dừng", "Dừng", "×"};
    for (int i = 0; i < 4; ++i) {
        m_play[i] = new QPushButton(QString::fromUtf8(captions[i]), this);
        m_play[i]->setObjectName(QStringLiteral("Play%1").arg(i));
        m_play[i]->setFocusPolicy(Qt::NoFocus);
    }
    m_play[3]->setToolTip(QStringLiteral("Đóng"));
    m_play[3]->setFixedWidth(24);
    m_speed = new QComboBox(this);
    m_speed->setObjectName(QStringLiteral("Speed"));
    m_speed->addItems({QStringLiteral("Nhanh"), QStringLiteral("Vừa phải"), QStringLiteral("Chậm")});
    m_speed->setFocusPolicy(Qt::NoFocus);
    m_process = new QSlider(Qt::Horizontal, this);
    m_process->setObjectName(QStringLiteral("Process"));
    // This range holds only until the presenter sets the effect's own range.
    m_process->setRange(0, 100);
    m_process->setFocusPolicy(Qt::NoFocus);
    m_info = new QPlainTextEdit(this);
    m_info->setObjectName(QStringLiteral("Info"));
    m_info->setReadOnly(true);
    m_info->setFrameShape(QFrame::NoFrame);
    // With both scroll bars off and a fixed width, lines longer or more numerous than the box are
    // clipped.
    m_info->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_info->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_info->document()->setDocumentMargin(1);
    QFont small = m_info->font();
    small.setPointSizeF(7.5);
    m_info->setFont(small);
    m_info->setFixedWidth(330);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(4);
    layout->addWidget(m_play[0]);
    layout->addWidget(m_play[1]);
    layout->addWidget(m_play[2]);
    layout->addWidget(m_speed);
    // A stretch of 1 gives the slider all the width the other controls leave.
    layout->addWidget(m_process, 1);
    layout->addWidget(m_info);
    layout->addWidget(m_play[3]);

    // "Chạy" is hidden and "Dừng" disabled at first; the close button waits
    // for an effect's dialog.
    m_play[0]->hide();
    m_play[2]->setEnabled(false);
    m_play[3]->setEnabled(false);
    // "Chạy" and "Tạm dừng" swap with each other, so at most one of the two is visible. Paused()
    // reads which one shows.
    connect(m_play[0], &QPushButton::clicked, this, [this] {
        m_play[0]->hide();
        m_play[1]->show();
        emit ResumeRequested();
    });
    connect(m_play[1], &QPushButton::clicked, this, [this] {
        m_play[1]->hide();
        m_play[0]->show();
        emit PauseRequested();
    });
    // Stopping also puts "Tạm dừng" back, so the bar is in its playing state when the dialog
    // starts the next run.
    connect(m_play[2], &QPushButton::clicked, this, [this] {
        m_play[2]->setEnabled(false);
        m_play[0]->hide();
        m_play[1]->show();
        emit StopRequested();
    });
    // Close and "Dừng" are disabled before the signal, so a second click does nothing.
    // SetClosable(true) enables close again when the next dialog opens.
    connect(m_play[3], &QPushButton::clicked, this, [this] {
        m_play[3]->setEnabled(false);
        m_play[2]->setEnabled(false);
        emit CloseRequested();
    });

    m_slide.setInterval(SlideInterval);
    connect(&m_slide, &QTimer::timeout, this, &Playbox::SlideStep);
    // Resizes of the column reach eventFilter, which lays the bar and the graph out again.
    m_column.installEventFilter(this);
    m_top = Pixels(StartTwips);
    LayOut();
}

bool Playbox::Paused() const
{
    // isHidden is used rather than isVisible, so the paused state is still read correctly while
    // the whole bar is hidden.
    return !m_play[0]->isHidden();
}

void Playbox::Started()
{
    m_play[0]->hide();
    m_play[1]->show();
    m_play[2]->setEnabled(true);
}

void Playbox::Ended()
{
    m_play[2]->setEnabled(false);
}

void Playbox::SetClosable(bool on)
{
    m_play[3]->setEnabled(on);
}

void Playbox::SlideIn()
{
    // The start position is reset only when the bar is fully gone. A SlideIn during a SlideOut
    // turns the bar around from where it is.
    if (!m_in && isHidden())
        m_top = Pixels(StartTwips);
    m_in = true;
    show();
    raise();
    LayOut();
    m_slide.start();
}

void Playbox::SlideOut()
{
    m_in = false;
    // The graph goes back at once; the bar slides away over it.
    m_graphTop = 0;
    LayOut();
    m_slide.start();
}

void Playbox::SlideStep()
{
    const double step = Pixels(SlideTwips);
    if (m_in) {
        m_top += step;
        // On arrival the top is clamped to 0, the timer stops, and only then does the graph move
        // down by the bar's height.
        if (m_top >= 0) {
            m_top = 0;
            m_slide.stop();
            m_graphTop = BarHeight();
        }
    } else {
        m_top -= step;
        // m_top may overshoot below the start. That is harmless, because the next SlideIn resets
        // it.
        if (m_top <= Pixels(StartTwips)) {
            m_slide.stop();
            hide();
        }
    }
    LayOut();
}

void Playbox::LayOut()
{
    const int w = m_column.width();
    const int h = m_column.height();
    setGeometry(0, int(std::lround(m_top)), w, BarHeight());
    // The graph keeps a height of at least 1 pixel even when the column is shorter than
    // m_graphTop.
    const QRect graph(0, m_graphTop, w, std::max(1, h - m_graphTop));
    // Setting the graph only on a change avoids moving it again on each slide tick.
    if (m_graph.geometry() != graph)
        m_graph.setGeometry(graph);
}

bool Playbox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_column && event->type() == QEvent::Resize)
        LayOut();
    // The base filter's result is returned, so the resize still reaches the column itself.
    return QFrame::eventFilter(watched, event);
}

} // namespace kurvex
