/*
 * Draws the last twelve months' progress as five percentage line series, indexed the same way as
 * kNames and kColours. setYear stores each month's label and server text per series in labels_ and
 * values_. It plots a point only for months that are kept and numeric, and grows the y axis above
 * 100 when needed. applyCategories turns the labels into x-axis captions and switches to a compact
 * title on narrow widths; resize calls it again. Hovering a line finds the nearest plotted month
 * and shows pointText as a tooltip, remembering it in hover_.
 */
#include "dashboardchart.h"

#include "api/progress.h"

#include <QBarCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QToolTip>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

const char* const kNames[] = {"Diakui", "Utama", "Tambahan", "Lainnya", "AH 2"};
const char* const kColours[] = {"#9932CC", "#2E7D32", "#1565C0", "#EF6C00", "#C2185B"};

// Series index maps to a field in the order of kNames. Index 4, and any higher index, reads
// secondLevel.
QString valueOf(const api::YearMonth& m, int series)
{
    switch (series) {
    case 0: return m.recognised;
    case 1: return m.main;
    case 2: return m.additional;
    case 3: return m.other;
    default: return m.secondLevel;
    }
}

} // namespace

DashboardChart::DashboardChart(QWidget* parent) : QWidget(parent), chart_(new QChart)
{
    setObjectName(QStringLiteral("chDsTahun"));
    chart_->setTitle(QStringLiteral("Progress 12 bulan terakhir (%)"));
    QFont title = font();
    title.setBold(true);
    chart_->setTitleFont(title);
    chart_->setMargins(QMargins(2, 2, 2, 2));
    chart_->setBackgroundRoundness(0);
    // Beside the plot, one line each: a narrow chart never cuts a name.
    chart_->legend()->setAlignment(Qt::AlignRight);
    QFont small = font();
    small.setPixelSize(10);
    chart_->legend()->setFont(small);
    chart_->setLocalizeNumbers(false);

    auto* x = new QBarCategoryAxis;
    x->setLabelsFont(small);
    auto* y = new QValueAxis;
    y->setRange(0, 100);
    y->setLabelFormat(QStringLiteral("%d"));
    y->setTickCount(6);
    y->setLabelsFont(small);
    chart_->addAxis(x, Qt::AlignBottom);
    chart_->addAxis(y, Qt::AlignLeft);
    // Series are created in kNames order, so an index in series_, values_, kNames or kColours
    // names the same line. The first line, Diakui, is drawn thicker with larger markers.
    for (int i = 0; i < 5; ++i) {
        auto* s = new QLineSeries(chart_);
        s->setName(QString::fromUtf8(kNames[i]));
        QPen pen(QColor(QString::fromUtf8(kColours[i])));
        pen.setWidthF(i == 0 ? 2.5 : 1.5);
        s->setPen(pen);
        s->setPointsVisible(true);
        s->setMarkerSize(i == 0 ? 7 : 5);
        chart_->addSeries(s);
        s->attachAxis(x);
        s->attachAxis(y);
        // The lambda captures the series index i, because the hovered signal does not say which
        // series fired.
        connect(s, &QLineSeries::hovered, this, [this, i](const QPointF& p, bool state) { hovered(i, p, state); });
        series_ << s;
    }
    // One text list per series, filled by setYear.
    values_.resize(series_.size());

    view_ = new QChartView(chart_, this);
    view_->setObjectName(QStringLiteral("chDsTahunView"));
    view_->setRenderHint(QPainter::Antialiasing);
    view_->setMinimumSize(260, 190);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(view_);
}

QStringList DashboardChart::seriesNames()
{
    QStringList out;
    for (const char* n : kNames)
        out << QString::fromUtf8(n);
    return out;
}

void DashboardChart::clear()
{
    for (QLineSeries* s : series_)
        s->clear();
    // The lists are reset to empty strings, one per current label. This keeps captions and indices
    // valid, so pointText returns text with an empty value.
    for (QStringList& v : values_)
        v = QStringList(labels_.size());
    hover_.clear();
}

void DashboardChart::setYear(const QVector<api::YearMonth>& months)
{
    labels_.clear();
    for (const api::YearMonth& m : months)
        labels_ << m.label;
    applyCategories();
    double top = 100;
    for (int i = 0; i < series_.size(); ++i) {
        QList<QPointF> points;
        // values_ keeps the server's text for every month, including months that get no point, so
        // a hover shows the text as sent.
        values_[i] = QStringList(months.size());
        for (int m = 0; m < months.size(); ++m) {
            const QString v = valueOf(months[m], i);
            values_[i][m] = v;
            bool ok = false;
            const double d = v.toDouble(&ok);
            // A month that is not kept, or whose text does not parse as a number, is skipped. Its
            // line has a gap there, and the x positions stay month indices.
            if (!months[m].kept || !ok)
                continue;
            points << QPointF(m, d);
            top = std::max(top, d);
        }
        series_[i]->replace(points);
    }
    // Above 100 % the axis grows to the next multiple of 20.
    qobject_cast<QValueAxis*>(chart_->axes(Qt::Vertical).value(0))->setRange(0, std::ceil(top / 20) * 20);
    hover_.clear();
}

void DashboardChart::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Width decides whether captions show, so categories are re-evaluated on every resize.
    applyCategories();
}

void DashboardChart::applyCategories()
{
    // The month's three letters where twelve fit. A narrow chart has no
    // room under its points: the title names the first and the last month,
    // and each point its own on hover.
    const bool narrow = width() < 480;
    QStringList captions;
    for (const QString& l : labels_)
        captions << l.section(QLatin1Char(' '), 0, 0);
    auto* x = qobject_cast<QBarCategoryAxis*>(chart_->axes(Qt::Horizontal).value(0));
    // Categories are rebuilt only when the captions actually change, so a plain resize does not
    // clear and refill the axis.
    if (x && x->categories() != captions) {
        x->clear();
        x->append(captions);
    }
    if (x)
        x->setLabelsVisible(!narrow);
    chart_->setTitle(narrow && !labels_.isEmpty()
                         ? QStringLiteral("Progress ") + labels_.first() + QStringLiteral(" - ") + labels_.last() +
                               QStringLiteral(" (%)")
                         : QStringLiteral("Progress 12 bulan terakhir (%)"));
}

QString DashboardChart::pointText(int series, int month) const
{
    // Out-of-range series or month indices give an empty string.
    if (series < 0 || series >= values_.size() || month < 0 || month >= values_[series].size())
        return {};
    return labels_.value(month) + QStringLiteral(" \u00B7 ") + QString::fromUtf8(kNames[series]) +
           QStringLiteral(": ") + values_[series][month] + QStringLiteral(" %");
}

void DashboardChart::hovered(int series, const QPointF& point, bool state)
{
    if (!state) {
        hover_.clear();
        QToolTip::hideText();
        return;
    }
    // The line is hovered between points too: the nearest month it has.
    int month = -1;
    double best = 0;
    for (const QPointF& p : series_[series]->points())
        if (month < 0 || std::abs(p.x() - point.x()) < best) {
            month = int(std::lround(p.x()));
            best = std::abs(p.x() - point.x());
        }
    // A series without points shows nothing.
    if (month < 0)
        return;
    hover_ = pointText(series, month);
    QToolTip::showText(QCursor::pos(), hover_, view_);
}
