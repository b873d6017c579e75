#include "ui/overview_dialog.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "exam/colours.h"

namespace {

constexpr TQuestionState kStates[] = {TQuestionState::Right, TQuestionState::Wrong,
                                      TQuestionState::Passed, TQuestionState::Unanswered,
                                      TQuestionState::NoKey};
constexpr int kMaxGridHeight = 420;

QColor FromMark(char mark, const QPalette& palette) {
    const std::optional<TRgb> rgb = FixedRgb(ColourOfMark(mark));
    return rgb ? QColor(rgb->Red, rgb->Green, rgb->Blue) : palette.color(QPalette::Button);
}

// Dark faces (green, blue) get white text.
QColor TextOn(const QColor& face) { return face.lightness() < 100 ? Qt::white : Qt::black; }

// The counts of one summary row as coloured lengths, in the legend's order.
class TShareBar : public QWidget {
  public:
    TShareBar(const TStateCounts& counts, QWidget* parent) : QWidget(parent), counts_(counts) {
        setFixedSize(120, 14);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Window));
        int total = 0;
        for (const TQuestionState state : kStates) total += counts_.Of(state);
        if (total == 0) return;
        int done = 0;
        for (const TQuestionState state : kStates) {
            const int left = width() * done / total;
            done += counts_.Of(state);
            const int right = width() * done / total;
            painter.fillRect(QRect(left, 0, right - left, height()),
                             TOverviewGrid::ColourOf(state, palette()));
        }
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }

  private:
    TStateCounts counts_;
};

}  // namespace

TOverviewGrid::TOverviewGrid(const TAnswerTable& answers, int count, int current, QWidget* parent)
    : QWidget(parent),
      slots_(answers),
      count_(std::clamp(count, 0, static_cast<int>(answers.size()))),
      current_(std::clamp(current, 1, std::max(count_, 1))) {
    setObjectName(QStringLiteral("OverviewGrid"));
    setFocusPolicy(Qt::StrongFocus);
    const QFontMetrics metrics(font());
    cell_ = QSize(metrics.horizontalAdvance(QStringLiteral("1000 ✗")) + 10, metrics.height() + 8);
    const int rows = (count_ + kColumns - 1) / kColumns;
    setFixedSize(kColumns * cell_.width() + 1, std::max(rows, 1) * cell_.height() + 1);
}

QSize TOverviewGrid::sizeHint() const { return size(); }

QRect TOverviewGrid::CellRect(int number) const {
    const int index = number - 1;
    return QRect(QPoint((index % kColumns) * cell_.width(), (index / kColumns) * cell_.height()),
                 cell_);
}

QColor TOverviewGrid::ColourOf(TQuestionState state, const QPalette& palette) {
    switch (state) {
        case TQuestionState::Right:
            return FromMark(kMarkRight, palette);
        case TQuestionState::Wrong:
            return FromMark(kMarkWrong, palette);
        case TQuestionState::Passed:
            return FromMark(kMarkPassed, palette);
        case TQuestionState::NoKey:
            return QColor(160, 160, 160);
        case TQuestionState::Unanswered:
            break;
    }
    return FromMark(kMarkUnanswered, palette);
}

QString TOverviewGrid::SymbolOf(TQuestionState state) {
    switch (state) {
        case TQuestionState::Right:
            return QStringLiteral("✓");
        case TQuestionState::Wrong:
            return QStringLiteral("✗");
        case TQuestionState::Passed:
            return QStringLiteral("»");
        case TQuestionState::NoKey:
            return QStringLiteral("–");
        case TQuestionState::Unanswered:
            break;
    }
    return QStringLiteral("·");
}

QString TOverviewGrid::NameOf(TQuestionState state) {
    switch (state) {
        case TQuestionState::Right:
            return QStringLiteral("Goed");
        case TQuestionState::Wrong:
            return QStringLiteral("Fout");
        case TQuestionState::Passed:
            return QStringLiteral("Overgeslagen");
        case TQuestionState::NoKey:
            return QStringLiteral("Zonder antwoord");
        case TQuestionState::Unanswered:
            break;
    }
    return QStringLiteral("Nog niet beantwoord");
}

// Only the cells in the damaged area are drawn, so a thousand questions
// paint as fast as forty.
void TOverviewGrid::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect area = event->rect();
    const int firstRow = area.top() / cell_.height();
    const int lastRow = area.bottom() / cell_.height();
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const int number = row * kColumns + column + 1;
            if (number >= 1 && number <= count_) PaintCell(painter, number);
        }
    }
}

void TOverviewGrid::PaintCell(QPainter& painter, int number) const {
    const TQuestionState state = StateOf(slots_[static_cast<std::size_t>(number - 1)]);
    const QRect rect = CellRect(number);
    const QColor face = ColourOf(state, palette());
    painter.fillRect(rect, face);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(rect);
    painter.setPen(TextOn(face));
    painter.drawText(rect, Qt::AlignCenter,
                     QString::number(number) + QLatin1Char(' ') + SymbolOf(state));
    if (number == current_) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), hasFocus() ? 3 : 1));
        painter.drawRect(rect.adjusted(1, 1, -2, -2));
    }
}

void TOverviewGrid::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    const QPoint at = event->position().toPoint();
    if (at.x() >= kColumns * cell_.width()) return;
    const int number = (at.y() / cell_.height()) * kColumns + at.x() / cell_.width() + 1;
    if (number < 1 || number > count_) return;
    MoveTo(number);
    emit Chosen(number);
}

void TOverviewGrid::keyPressEvent(QKeyEvent* event) {
    const int page = kColumns * std::max(1, kMaxGridHeight / cell_.height() - 1);
    switch (event->key()) {
        case Qt::Key_Left:
            return MoveTo(current_ - 1);
        case Qt::Key_Right:
            return MoveTo(current_ + 1);
        case Qt::Key_Up:
            return MoveTo(current_ - kColumns);
        case Qt::Key_Down:
            return MoveTo(current_ + kColumns);
        case Qt::Key_PageUp:
            return MoveTo(current_ - page);
        case Qt::Key_PageDown:
            return MoveTo(current_ + page);
        case Qt::Key_Home:
            return MoveTo(1);
        case Qt::Key_End:
            return MoveTo(count_);
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            if (count_ > 0) emit Chosen(current_);
            return;
        default:
            QWidget::keyPressEvent(event);
    }
}

void TOverviewGrid::MoveTo(int number) {
    if (count_ == 0) return;
    const int previous = current_;
    current_ = std::clamp(number, 1, count_);
    update(CellRect(previous));
    update(CellRect(current_));
    emit CurrentMoved(current_);
}

// --- The dialog --------------------------------------------------------------

TOverviewDialog::TOverviewDialog(const TAnswerTable& answers, int current, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("Overzicht"));
    const int count = HighestKeyedNumber(answers);
    // The title sums it up in words, for those who listen to the screen.
    const TStateCounts all = CountStates(answers, 1, count);
    setWindowTitle(QStringLiteral("Overzicht: %1 goed, %2 fout, %3 overgeslagen")
                       .arg(all.Of(TQuestionState::Right))
                       .arg(all.Of(TQuestionState::Wrong))
                       .arg(all.Of(TQuestionState::Passed)));
    grid_ = new TOverviewGrid(answers, count, current, this);
    scroll_ = new QScrollArea(this);
    scroll_->setWidget(grid_);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setMinimumWidth(grid_->width() + scroll_->verticalScrollBar()->sizeHint().width() +
                             2 * scroll_->frameWidth());
    scroll_->setMaximumHeight(std::min(grid_->height(), kMaxGridHeight) +
                              2 * scroll_->frameWidth());
    connect(grid_, &TOverviewGrid::CurrentMoved, this, [this](int number) {
        scroll_->ensureVisible(grid_->CellRect(number).center().x(),
                               grid_->CellRect(number).center().y());
    });
    connect(grid_, &TOverviewGrid::Chosen, this, [this](int number) {
        chosen_ = number;
        accept();
    });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scroll_);
    summary_ = new QGridLayout;
    layout->addLayout(summary_);
    BuildLegend();
    AddSummaryRow(QStringLiteral("Alle vragen"), all);
    grid_->setFocus();
}

// The legend heads the summary rows: each state's colour, symbol and name.
void TOverviewDialog::BuildLegend() {
    for (int column = 0; column < kQuestionStateCount; ++column) {
        const TQuestionState state = kStates[column];
        auto* label = new QLabel(
            TOverviewGrid::SymbolOf(state) + QLatin1Char(' ') + TOverviewGrid::NameOf(state), this);
        const QColor face = TOverviewGrid::ColourOf(state, palette());
        label->setAutoFillBackground(true);
        QPalette colours = label->palette();
        colours.setColor(QPalette::Window, face);
        colours.setColor(QPalette::WindowText, TextOn(face));
        label->setPalette(colours);
        label->setMargin(3);
        label->setAlignment(Qt::AlignCenter);
        summary_->addWidget(label, 0, column + 1);
    }
}

void TOverviewDialog::AddSummaryRow(const QString& title, const TStateCounts& counts, bool bar) {
    const int row = summary_->rowCount();
    summary_->addWidget(new QLabel(title, this), row, 0);
    for (int column = 0; column < kQuestionStateCount; ++column) {
        auto* count = new QLabel(QString::number(counts.Of(kStates[column])), this);
        count->setAlignment(Qt::AlignCenter);
        summary_->addWidget(count, row, column + 1);
    }
    if (!bar) return;
    auto* shares = new TShareBar(counts, this);
    shares->setAccessibleName(title);
    summary_->addWidget(shares, row, kQuestionStateCount + 1, Qt::AlignVCenter);
}

QWidget* TOverviewDialog::Bar(int row) const {
    QLayoutItem* item = summary_->itemAtPosition(row + 1, kQuestionStateCount + 1);
    return item ? item->widget() : nullptr;
}

// Less the legend's row.
int TOverviewDialog::SummaryRows() const { return summary_->rowCount() - 1; }

QString TOverviewDialog::CountText(int row, TQuestionState state) const {
    const auto* found = std::find(std::begin(kStates), std::end(kStates), state);
    const int column = static_cast<int>(found - std::begin(kStates)) + 1;
    QLayoutItem* item = summary_->itemAtPosition(row + 1, column);
    const auto* label = item ? qobject_cast<const QLabel*>(item->widget()) : nullptr;
    return label ? label->text() : QString();
}
