// SPDX-License-Identifier: MIT
#include "ui/TimelinePane.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSettings>
#include <QToolTip>
#include <algorithm>
#include <cmath>

#include "document/SiftwellDoc.h"
#include "ui/Contrast.h"
#include "ui/UiText.h"

namespace {

constexpr int kPixelsPerBucket = 3;
constexpr int kMargin = 6;
constexpr int kAxisHeight = 18;
// Axis labels stand at least this far apart.
constexpr int kLabelSpacing = 70;

// The least contrast between the result bars and the bars of all comments beneath them.
constexpr double kLeastBetweenBars = 1.5;
const QString kScaleKey = QStringLiteral("Timeline/Scale");

// a moved by share (0 to 1) towards b.
QColor Mix(const QColor& a, const QColor& b, double share) {
    auto channel = [share](int x, int y) { return int(std::lround(x + (y - x) * share)); };
    return QColor(channel(a.red(), b.red()), channel(a.green(), b.green()),
                  channel(a.blue(), b.blue()));
}

}  // namespace

CTimelinePane::BarColors CTimelinePane::BarColorsOf(const QPalette& palette) {
    const QColor back = palette.color(QPalette::Window);
    // Quiet in light and dark looks alike.
    const QColor all = Mix(back, palette.color(QPalette::WindowText), 1.0 / 3);
    const QColor highlight = palette.color(QPalette::Highlight);
    const QColor away = Contrast::Opposite(back);
    QColor results = highlight;
    for (int step = 1; step <= 20; ++step) {
        if (Contrast::Ratio(results, back) >= Contrast::Least &&
            Contrast::Ratio(results, all) >= kLeastBetweenBars)
            break;
        results = Mix(highlight, away, step / 20.0);
    }
    return {all, results};
}

int CTimelinePane::BarHeight(int value, int peak, int height, Scale scale) {
    if (value <= 0 || peak <= 0) return 0;
    auto measure = [scale](double count) {
        switch (scale) {
            case Scale::SquareRoot:
                return std::sqrt(count);
            case Scale::Logarithmic:
                return std::log1p(count);
            case Scale::Linear:
                break;
        }
        return count;
    };
    const double share = measure(value) / measure(std::max(peak, value));
    return std::max(1, static_cast<int>(std::ceil(share * height - 1e-9)));
}

void CTimelinePane::SetScale(Scale scale) {
    m_scale = scale;
    QSettings().setValue(kScaleKey, static_cast<int>(scale));
    update();
}

CTimelinePane::CTimelinePane(CSiftwellDoc& doc, QWidget* parent) : QWidget(parent), m_doc(doc) {
    const int stored = QSettings().value(kScaleKey, 0).toInt();
    m_scale = stored >= 0 && stored <= static_cast<int>(Scale::Logarithmic)
                  ? static_cast<Scale>(stored)
                  : Scale::Linear;
    setObjectName(QStringLiteral("Timeline"));
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAccessibleName(UiText(u"时间轴"));
    setAccessibleDescription(
        UiText(u"每段播放时间的弹幕数：全部与当前结果。左右键选择时段，Shift "
               "加左右键选择范围，回车跳到该时段的第一条结果或把结果限定在范围内。"));
    m_doc.AddView(this);
    Recount();
}

CTimelinePane::~CTimelinePane() { m_doc.RemoveView(this); }

void CTimelinePane::OnUpdate(CViewBase*, long, void*) {
    Recount();
    update();
}

void CTimelinePane::Recount() {
    m_timeline.Refresh(m_doc, MaxBuckets());
    const int last = std::max(Buckets().Count() - 1, 0);
    m_nCursor = std::clamp(m_nCursor, 0, last);
    m_nAnchor = std::clamp(m_nAnchor, 0, last);
}

QRect CTimelinePane::PlotRect() const {
    return rect().adjusted(kMargin, kMargin, -kMargin, -kMargin - kAxisHeight);
}

int CTimelinePane::MaxBuckets() const { return std::max(PlotRect().width() / kPixelsPerBucket, 1); }

int CTimelinePane::BucketAt(int x) const {
    const int count = Buckets().Count();
    if (count == 0) return -1;
    const QRect plot = PlotRect();
    const int bucket = (x - plot.left()) * count / std::max(plot.width(), 1);
    return std::clamp(bucket, 0, count - 1);
}

int CTimelinePane::BucketCentre(int bucket) const {
    const QRect plot = PlotRect();
    const int count = std::max(Buckets().Count(), 1);
    return plot.left() + (2 * bucket + 1) * plot.width() / (2 * count);
}

QString CTimelinePane::MinutesSeconds(double seconds, bool tenths) {
    const bool negative = seconds < 0;
    // Rounded to what is shown, so that 59.96 reads 1:00.0 and not 0:60.0.
    const double scale = tenths ? 10 : 1;
    const long long units = std::llround(std::fabs(seconds) * scale);
    const long long whole = units / static_cast<long long>(scale);
    QString text = QStringLiteral("%1%2:%3")
                       .arg(negative && units != 0 ? QStringLiteral("-") : QString())
                       .arg(whole / 60)
                       .arg(whole % 60, 2, 10, QLatin1Char('0'));
    if (tenths) text += QStringLiteral(".%1").arg(units % 10);
    return text;
}

QString CTimelinePane::BucketText(int bucket) const {
    const TimeBuckets& buckets = Buckets();
    if (bucket < 0 || bucket >= buckets.Count()) return QString();
    const bool tenths = buckets.width < 1;
    return UiText(u"%1 – %2\n全部弹幕 %3 条，当前结果 %4 条")
        .arg(MinutesSeconds(buckets.BucketStart(bucket), tenths),
             MinutesSeconds(buckets.BucketEnd(bucket), tenths))
        .arg(buckets.all[bucket])
        .arg(buckets.results[bucket]);
}

QSize CTimelinePane::sizeHint() const { return QSize(600, 110); }

QSize CTimelinePane::minimumSizeHint() const { return QSize(120, 60); }

void CTimelinePane::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPalette& colours = palette();
    painter.fillRect(rect(), colours.color(QPalette::Window));
    const QRect plot = PlotRect();
    const TimeBuckets& buckets = Buckets();
    const int count = buckets.Count();
    const int peak = buckets.MaxAll();

    // Bars: one rectangle per bucket and colour, never one per comment.
    auto bar = [&](int bucket, int value) {
        const int left = plot.left() + bucket * plot.width() / count;
        const int right = plot.left() + (bucket + 1) * plot.width() / count;
        const int height = BarHeight(value, peak, plot.height(), m_scale);
        return QRect(left, plot.bottom() - height + 1, std::max(right - left, 1), height);
    };
    if (peak > 0) {
        const BarColors bars = BarColorsOf(colours);
        for (int i = 0; i < count; ++i) {
            if (buckets.all[i] > 0) painter.fillRect(bar(i, buckets.all[i]), bars.all);
            if (buckets.results[i] > 0) painter.fillRect(bar(i, buckets.results[i]), bars.results);
        }
    }

    // The range being dragged, or the keyboard's bucket or range while the pane has focus.
    auto span = [&](int a, int b) {
        const int first = std::min(a, b), last = std::max(a, b);
        return QRect(plot.left() + first * plot.width() / count, plot.top(),
                     (last + 1) * plot.width() / count - first * plot.width() / count,
                     plot.height());
    };
    if (count > 0 && m_nDragFrom >= 0) {
        QColor shade = colours.color(QPalette::Highlight);
        shade.setAlpha(60);
        painter.fillRect(span(m_nDragFrom, m_nDragTo), shade);
    } else if (count > 0 && hasFocus()) {
        painter.setPen(QPen(colours.color(QPalette::WindowText), 1, Qt::DotLine));
        painter.drawRect(span(m_nAnchor, m_nCursor).adjusted(0, 0, -1, -1));
    }

    // The axis: a line and minutes:seconds labels at bucket starts, spaced for legibility.
    painter.setPen(colours.color(QPalette::WindowText));
    painter.drawLine(plot.left(), plot.bottom() + 1, plot.right(), plot.bottom() + 1);
    if (count == 0) return;
    const int every = std::max(1, kLabelSpacing * count / std::max(plot.width(), 1));
    // Labels on round buckets: multiples of `every` counted from time 0.
    const long long zero = std::llround(-buckets.start / buckets.width);
    // Tenths only where the labels do not all fall on whole seconds.
    const double step = every * buckets.width;
    const bool tenths = std::fabs(step - std::round(step)) > 1e-6;
    const QFontMetrics metrics(font());
    for (int i = 0; i <= count; ++i) {
        if ((i - zero) % every != 0) continue;
        const int x = plot.left() + i * plot.width() / count;
        painter.drawLine(x, plot.bottom() + 1, x, plot.bottom() + 4);
        const QString label = MinutesSeconds(buckets.BucketStart(i), tenths);
        const int width = metrics.horizontalAdvance(label);
        const int left = std::clamp(x - width / 2, 0, std::max(this->width() - width, 0));
        painter.drawText(QRect(left, plot.bottom() + 5, width, kAxisHeight - 4),
                         Qt::AlignLeft | Qt::AlignTop, label);
    }
}

void CTimelinePane::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Recount();
}

bool CTimelinePane::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int bucket = BucketAt(help->pos().x());
        if (bucket >= 0 && PlotRect().adjusted(0, 0, 0, kAxisHeight).contains(help->pos()))
            QToolTip::showText(help->globalPos(), BucketText(bucket), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

void CTimelinePane::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || Buckets().Count() == 0) return;
    m_nDragFrom = m_nDragTo = BucketAt(event->position().toPoint().x());
    update();
}

void CTimelinePane::mouseMoveEvent(QMouseEvent* event) {
    if (m_nDragFrom < 0) return;
    m_nDragTo = BucketAt(event->position().toPoint().x());
    update();
}

void CTimelinePane::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || m_nDragFrom < 0) return;
    const int from = m_nDragFrom;
    const int to = BucketAt(event->position().toPoint().x());
    m_nDragFrom = m_nDragTo = -1;
    m_nCursor = to;
    m_nAnchor = from;
    update();
    Choose(from, to);
}

void CTimelinePane::Choose(int first, int last) {
    if (Buckets().Count() == 0) return;
    if (first == last) {
        const int row = m_timeline.FirstResultRow(m_doc, first);
        if (row >= 0) emit rowChosen(row);
        return;
    }
    const int low = std::min(first, last), high = std::max(first, last);
    m_doc.NarrowToTimeRange(Buckets().BucketStart(low), Buckets().BucketEnd(high));
}

void CTimelinePane::keyPressEvent(QKeyEvent* event) {
    const int count = Buckets().Count();
    if (count == 0) return QWidget::keyPressEvent(event);
    int cursor = m_nCursor;
    switch (event->key()) {
        case Qt::Key_Left:
            cursor = std::max(cursor - 1, 0);
            break;
        case Qt::Key_Right:
            cursor = std::min(cursor + 1, count - 1);
            break;
        case Qt::Key_Home:
            cursor = 0;
            break;
        case Qt::Key_End:
            cursor = count - 1;
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space: {
            const int anchor = m_nAnchor;
            m_nAnchor = m_nCursor;
            Choose(anchor, m_nCursor);
            update();
            return;
        }
        default:
            return QWidget::keyPressEvent(event);
    }
    m_nCursor = cursor;
    if (!(event->modifiers() & Qt::ShiftModifier)) m_nAnchor = cursor;
    ShowBucketText(cursor);
    update();
}

void CTimelinePane::ShowBucketText(int bucket) {
    const QPoint where(BucketCentre(bucket), PlotRect().top());
    QToolTip::showText(mapToGlobal(where), BucketText(bucket), this);
}

void CTimelinePane::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
}

void CTimelinePane::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}
