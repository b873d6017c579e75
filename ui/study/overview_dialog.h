#pragma once

#include <QDialog>
#include <QStaticText>
#include <QWidget>
#include <array>
#include <optional>
#include <vector>

#include "study/question_overview.h"

class QScrollArea;
struct TTopics;

// Numbers drawn from digits laid out once: the overview shows hundreds of
// them, and laying out each as a text of its own costs more than the frame
// has.
class TNumberPainter {
  public:
    explicit TNumberPainter(const QFont& font);

    qreal Width(int number) const;
    // The number with its text box's top-left at `at`.
    void Draw(QPainter& painter, QPointF at, int number) const;

  private:
    std::array<QStaticText, 10> digits_;
    std::array<qreal, 10> advances_{};
};

// Every question from 1 to `count` as a cell: its number, the colour the
// window gives the question, and a symbol for those who don't see the colour.
// The arrow keys, Home, End and the page keys move the frame; Enter, Space or
// a click chooses a question.
class TOverviewGrid : public QWidget {
    Q_OBJECT

  public:
    // The most cells in a row; fewer questions make a narrower row.
    static constexpr int kColumns = 20;

    TOverviewGrid(const TAnswerTable& answers, int count, int current, QWidget* parent);

    int Current() const { return current_; }
    int Count() const { return count_; }
    int Columns() const { return columns_; }
    QRect CellRect(int number) const;
    QSize sizeHint() const override;

    static QColor ColourOf(TQuestionState state, const QPalette& palette);
    // Black or white, whichever reads best on `face` (at least WCAG AA on
    // the overview's colours).
    static QColor TextOn(const QColor& face);
    static QString SymbolOf(TQuestionState state);
    static QString NameOf(TQuestionState state);

  signals:
    void Chosen(int number);
    void CurrentMoved(int number);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void MoveTo(int number);
    void PaintCell(QPainter& painter, int number);

    const TAnswerTable& slots_;
    int count_;
    int current_;
    int columns_;
    QSize cell_;
    TNumberPainter numbers_;
    std::array<QStaticText, kQuestionStateCount> symbols_;
    std::array<qreal, kQuestionStateCount> symbolWidths_{};
    qreal spaceWidth_ = 0;
};

// The counts below the grid as one widget: a row of headings (the title
// column, each state's colour, symbol and name, the bar), then one row per
// group of questions: "Alle vragen", and any group that wants a row of its
// own, such as each topic, optionally with a bar of the shares.
class TOverviewSummary : public QWidget {
    Q_OBJECT

  public:
    explicit TOverviewSummary(QWidget* parent);

    void AddRow(const QString& title, const TStateCounts& counts, bool bar);
    int Rows() const { return static_cast<int>(rows_.size()); }
    QString CountText(int row, TQuestionState state) const;
    // The bar of row `row` in this widget; empty when the row has none.
    QRect BarRect(int row) const;
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    struct TRow {
        QStaticText Title;
        TStateCounts Counts;
        bool Bar = false;
    };

    void Measure();
    QRect Cell(int row, int column) const;
    void PaintBar(QPainter& painter, const QRect& bar, const TStateCounts& counts) const;
    void Describe();

    std::vector<TRow> rows_;
    QStaticText titleHeading_;
    QStaticText barHeading_;
    std::array<QStaticText, kQuestionStateCount> headings_;
    TNumberPainter numbers_;
    // Left edge of each column and the right edge of the last.
    std::vector<int> edges_;
    int rowHeight_ = 0;
    bool anyBar_ = false;
};

// The overview of all questions with its counts below: "Alle vragen", and
// with `topics` a row per topic, titled "N. name", with a bar of its shares.
class TOverviewDialog : public QDialog {
    Q_OBJECT

  public:
    TOverviewDialog(const TAnswerTable& answers, int current, QWidget* parent,
                    const TTopics* topics = nullptr);

    // The question clicked or entered; none when the dialog was closed so.
    std::optional<int> ChosenNumber() const { return chosen_; }
    TOverviewGrid& Grid() { return *grid_; }
    TOverviewSummary& Summary() { return *summary_; }
    int SummaryRows() const { return summary_->Rows(); }
    // The text of the count of `state` in summary row `row` (0 is "Alle vragen").
    QString CountText(int row, TQuestionState state) const;

  private:
    void AddTopicRows(const TTopics& topics, const TAnswerTable& answers);

    TOverviewGrid* grid_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    TOverviewSummary* summary_ = nullptr;
    std::optional<int> chosen_;
};
