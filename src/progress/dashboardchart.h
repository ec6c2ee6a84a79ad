#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <QWidget>

class QChart;
class QChartView;
class QLineSeries;
class QPointF;

namespace api {
struct YearMonth;
}

// The dashboard's year at a glance: the user's own kept figures of the last
// twelve months as lines (the recognised share, its parts Utama, Tambahan
// and Lainnya, and the second-level figure), a point per month that has
// figures; a month without any leaves its place empty. Hovering a point
// shows its month, line and value.
class DashboardChart : public QWidget {
    Q_OBJECT
public:
    explicit DashboardChart(QWidget* parent = nullptr);

    // The lines, in the order of seriesNames(): Diakui, Utama, Tambahan,
    // Lainnya, AH 2.
    static QStringList seriesNames();
    void setYear(const QVector<api::YearMonth>& months);
    // No figures: empty lines, the month captions kept.
    void clear();

    // The text a point shows on hover: "Mei 2026 · Utama: 42.00 %".
    QString pointText(int series, int month) const;
    // The lines, for whoever checks what they hold.
    const QVector<QLineSeries*>& series() const { return series_; }
    QStringList monthLabels() const { return labels_; }
    // What the last hover showed (empty when it left a point).
    QString hoverText() const { return hover_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyCategories();
    void hovered(int series, const QPointF& point, bool state);

    QChart* chart_;
    QChartView* view_;
    QVector<QLineSeries*> series_;
    QStringList labels_;
    QVector<QStringList> values_; // per series, per month: the server's text
    QString hover_;
};
