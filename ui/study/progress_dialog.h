#pragma once

#include <QDialog>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "study/mock_history.h"
#include "study/smart_practice.h"

class QTableWidget;
class QTabWidget;

// What "Voortgang…" shows.
struct TProgressData {
    QString FormatName;  // "Novice-examen"
    std::int32_t Questions = 0;
    std::int32_t PassMark = 0;
    std::vector<TMockRecord> Mocks;
    std::map<std::int64_t, double> DailyChance;  // day since 1970 -> 0..1
    std::vector<TTopicKnown> Known;
    std::map<int, std::string> TopicNames;
};

// A line chart of percentages, painted here: a line through the points, each
// point marked, and an optional dashed line of reference values. The colours
// are said in words in the text beside it.
class TPercentChart : public QWidget {
    Q_OBJECT

  public:
    struct TPoint {
        double Value = 0;       // 0..100
        double Reference = -1;  // 0..100; none below 0
    };

    TPercentChart(std::vector<TPoint> points, QColor line, QString first, QString last,
                  QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    const std::vector<TPoint>& Points() const { return points_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::vector<TPoint> points_;
    QColor line_;
    QString first_;
    QString last_;
};

// "Voortgang": three tabs, each a chart with the same numbers in a table
// beside it for those who don't see the chart: the mock exams over time
// against the pass mark, the chance of passing per day with answers, and per
// topic the share of its questions the learner knows now.
class TProgressDialog : public QDialog {
    Q_OBJECT

  public:
    TProgressDialog(const TProgressData& shown, QWidget* parent);

    QTabWidget& Tabs() { return *tabs_; }
    QTableWidget* Table(const QString& name) const;

  private:
    QWidget* MockPage(const TProgressData& shown);
    QWidget* ChancePage(const TProgressData& shown);
    QWidget* KnownPage(const TProgressData& shown);

    QTabWidget* tabs_ = nullptr;
};

// "16-12-2026 14:05" in local time for seconds since 1970; "16-12-2026" for a day.
QString DateTimeText(std::int64_t seconds);
QString DayText(std::int64_t day);
