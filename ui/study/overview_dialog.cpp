#include "ui/study/overview_dialog.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "exam/colours.h"
#include "study/topics.h"
#include "ui/window/dialog_placement.h"

namespace {

// The summary's columns, in the legend's order.
constexpr TQuestionState kStates[] = {TQuestionState::Right, TQuestionState::Wrong,
                                      TQuestionState::Passed, TQuestionState::Unanswered,
                                      TQuestionState::NoKey};
constexpr int kMaxGridHeight = 420;
constexpr int kCellPadding = 6;
constexpr QSize kBarSize(120, 14);

std::size_t Index(TQuestionState state) { return static_cast<std::size_t>(state); }

QColor FromMark(char mark, const QPalette& palette) {
    const std::optional<TRgb> rgb = FixedRgb(ColourOfMark(mark));
    return rgb ? QColor(rgb->Red, rgb->Green, rgb->Blue) : palette.color(QPalette::Button);
}

QStaticText PlainText(const QString& text, const QFont& font) {
    QStaticText laid(text);
    laid.setTextFormat(Qt::PlainText);
    laid.prepare(QTransform(), font);
    return laid;
}

int Ceil(qreal value) { return static_cast<int>(std::ceil(value)); }

}  // namespace

// --- Numbers -----------------------------------------------------------------

TNumberPainter::TNumberPainter(const QFont& font) {
    const QFontMetricsF metrics(font);
    for (int digit = 0; digit < 10; ++digit) {
        const QString text(QChar(u'0' + digit));
        digits_[static_cast<std::size_t>(digit)] = PlainText(text, font);
        advances_[static_cast<std::size_t>(digit)] = metrics.horizontalAdvance(text);
    }
}

qreal TNumberPainter::Width(int number) const {
    qreal width = 0;
    do {
        width += advances_[static_cast<std::size_t>(number % 10)];
        number /= 10;
    } while (number > 0);
    return width;
}

void TNumberPainter::Draw(QPainter& painter, QPointF at, int number) const {
    int power = 1;
    while (number / power >= 10) power *= 10;
    for (; power > 0; power /= 10) {
        const auto digit = static_cast<std::size_t>(number / power % 10);
        painter.drawStaticText(at, digits_[digit]);
        at.rx() += advances_[digit];
    }
}

// --- The grid ------------------------------------------------------------------

TOverviewGrid::TOverviewGrid(const TAnswerTable& answers, int count, int current, QWidget* parent)
    : QWidget(parent),
      slots_(answers),
      count_(std::clamp(count, 0, static_cast<int>(answers.size()))),
      current_(std::clamp(current, 1, std::max(count_, 1))),
      columns_(std::clamp(count_, 1, kColumns)),
      numbers_(font()) {
    setObjectName(QStringLiteral("OverviewGrid"));
    setFocusPolicy(Qt::StrongFocus);
    const QFontMetricsF metrics(font());
    for (const TQuestionState state : kStates) {
        symbols_[Index(state)] = PlainText(SymbolOf(state), font());
        symbolWidths_[Index(state)] = metrics.horizontalAdvance(SymbolOf(state));
    }
    spaceWidth_ = metrics.horizontalAdvance(QLatin1Char(' '));
    // Cells as wide as the widest number there is: every pixel is filled
    // when the dialog first shows.
    cell_ = QSize(Ceil(numbers_.Width(std::max(count_, 1)) + spaceWidth_ +
                       symbolWidths_[Index(TQuestionState::Wrong)]) +
                      10,
                  Ceil(metrics.height()) + 8);
    const int rows = (count_ + columns_ - 1) / columns_;
    setFixedSize(columns_ * cell_.width() + 1, std::max(rows, 1) * cell_.height() + 1);
    // It paints all it covers, so nothing is filled beneath it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QSize TOverviewGrid::sizeHint() const { return size(); }

QRect TOverviewGrid::CellRect(int number) const {
    const int index = number - 1;
    return QRect(QPoint((index % columns_) * cell_.width(), (index / columns_) * cell_.height()),
                 cell_);
}

QColor TOverviewGrid::TextOn(const QColor& face) {
    const TRgb rgb = ReadableTextOn(TRgb{static_cast<std::uint8_t>(face.red()),
                                         static_cast<std::uint8_t>(face.green()),
                                         static_cast<std::uint8_t>(face.blue())});
    return QColor(rgb.Red, rgb.Green, rgb.Blue);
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
// paint as fast as forty; each is its number's laid-out digits and a symbol.
void TOverviewGrid::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect area = event->rect();
    // The cells cover all but the end of a last row that is not full.
    const int last = count_ - 1;
    const QRect tail(
        QPoint(((last % columns_) + 1) * cell_.width() + 1, (last / columns_) * cell_.height()),
        QPoint(width() - 1, height() - 1));
    if (count_ == 0)
        painter.fillRect(rect(), palette().color(QPalette::Window));
    else if (tail.isValid())
        painter.fillRect(tail & area, palette().color(QPalette::Window));
    const int firstRow = area.top() / cell_.height();
    const int lastRow = area.bottom() / cell_.height();
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = 0; column < columns_; ++column) {
            const int number = row * columns_ + column + 1;
            if (number >= 1 && number <= count_) PaintCell(painter, number);
        }
    }
}

void TOverviewGrid::PaintCell(QPainter& painter, int number) {
    const TQuestionState state = StateOf(slots_[static_cast<std::size_t>(number - 1)]);
    const QRect rect = CellRect(number);
    const QColor face = ColourOf(state, palette());
    painter.fillRect(rect, face);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(rect);
    painter.setPen(TextOn(face));
    const qreal numberWidth = numbers_.Width(number);
    const qreal width = numberWidth + spaceWidth_ + symbolWidths_[Index(state)];
    const qreal lineHeight = QFontMetricsF(font()).height();
    const QPointF at(rect.left() + (rect.width() - width) / 2,
                     rect.top() + (rect.height() - lineHeight) / 2);
    numbers_.Draw(painter, at, number);
    painter.drawStaticText(QPointF(at.x() + numberWidth + spaceWidth_, at.y()),
                           symbols_[Index(state)]);
    if (number == current_) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), hasFocus() ? 3 : 1));
        painter.drawRect(rect.adjusted(1, 1, -2, -2));
    }
}

void TOverviewGrid::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    const QPoint at = event->position().toPoint();
    if (at.x() >= columns_ * cell_.width()) return;
    const int number = (at.y() / cell_.height()) * columns_ + at.x() / cell_.width() + 1;
    if (number < 1 || number > count_) return;
    MoveTo(number);
    emit Chosen(number);
}

void TOverviewGrid::keyPressEvent(QKeyEvent* event) {
    const int page = columns_ * std::max(1, kMaxGridHeight / cell_.height() - 1);
    switch (event->key()) {
        case Qt::Key_Left:
            return MoveTo(current_ - 1);
        case Qt::Key_Right:
            return MoveTo(current_ + 1);
        case Qt::Key_Up:
            return MoveTo(current_ - columns_);
        case Qt::Key_Down:
            return MoveTo(current_ + columns_);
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

// --- The counts ----------------------------------------------------------------

TOverviewSummary::TOverviewSummary(QWidget* parent) : QWidget(parent), numbers_(font()) {
    setObjectName(QStringLiteral("OverviewSummary"));
    setAccessibleName(QStringLiteral("Telling"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    titleHeading_ = PlainText(QStringLiteral("Vragen"), font());
    barHeading_ = PlainText(QStringLiteral("Verdeling"), font());
    for (const TQuestionState state : kStates) {
        headings_[Index(state)] = PlainText(
            TOverviewGrid::SymbolOf(state) + QLatin1Char(' ') + TOverviewGrid::NameOf(state),
            font());
    }
    Measure();
}

void TOverviewSummary::AddRow(const QString& title, const TStateCounts& counts, bool bar) {
    rows_.push_back({PlainText(title, font()), counts, bar});
    anyBar_ = anyBar_ || bar;
    Measure();
    Describe();
    updateGeometry();
    update();
}

// Each column as wide as its widest text, heading included.
void TOverviewSummary::Measure() {
    const QFontMetricsF metrics(font());
    rowHeight_ = Ceil(metrics.height()) + kCellPadding;
    int title = Ceil(titleHeading_.size().width());
    for (const TRow& row : rows_) title = std::max(title, Ceil(row.Title.size().width()));
    edges_ = {0, title + 2 * kCellPadding};
    for (const TQuestionState state : kStates) {
        int width = Ceil(headings_[Index(state)].size().width());
        for (const TRow& row : rows_)
            width = std::max(width, Ceil(numbers_.Width(row.Counts.Of(state))));
        edges_.push_back(edges_.back() + width + 2 * kCellPadding);
    }
    if (anyBar_) {
        const int bar = std::max(kBarSize.width(), Ceil(barHeading_.size().width()));
        edges_.push_back(edges_.back() + bar + 2 * kCellPadding);
    }
}

// For those who listen to the screen: each row with its headings, in words.
void TOverviewSummary::Describe() {
    QStringList lines;
    for (const TRow& row : rows_) {
        QStringList counts;
        for (const TQuestionState state : kStates)
            counts << QStringLiteral("%1 %2")
                          .arg(TOverviewGrid::NameOf(state))
                          .arg(row.Counts.Of(state));
        lines << row.Title.text() + QStringLiteral(": ") + counts.join(QStringLiteral(", "));
    }
    setAccessibleDescription(lines.join(QLatin1Char('\n')));
}

QRect TOverviewSummary::Cell(int row, int column) const {
    const auto at = static_cast<std::size_t>(column);
    return QRect(edges_[at], (row + 1) * rowHeight_, edges_[at + 1] - edges_[at], rowHeight_);
}

QSize TOverviewSummary::sizeHint() const { return QSize(edges_.back(), (Rows() + 1) * rowHeight_); }

QString TOverviewSummary::CountText(int row, TQuestionState state) const {
    if (row < 0 || row >= Rows()) return {};
    return QString::number(rows_[static_cast<std::size_t>(row)].Counts.Of(state));
}

QRect TOverviewSummary::BarRect(int row) const {
    if (row < 0 || row >= Rows() || !rows_[static_cast<std::size_t>(row)].Bar) return {};
    return QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, kBarSize,
                               Cell(row, kQuestionStateCount + 1));
}

void TOverviewSummary::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().color(QPalette::Window));
    const qreal lineHeight = QFontMetricsF(font()).height();
    const auto textTop = [&](const QRect& cell) {
        return cell.top() + (cell.height() - lineHeight) / 2;
    };
    const QColor text = palette().color(QPalette::WindowText);
    // The headings: the title column, each state on its own colour, the bar.
    painter.setPen(text);
    const QRect titleCell = Cell(-1, 0);
    painter.drawStaticText(QPointF(titleCell.left() + kCellPadding, textTop(titleCell)),
                           titleHeading_);
    for (int column = 0; column < kQuestionStateCount; ++column) {
        const TQuestionState state = kStates[column];
        const QRect cell = Cell(-1, column + 1).adjusted(1, 1, -1, -1);
        const QColor face = TOverviewGrid::ColourOf(state, palette());
        painter.fillRect(cell, face);
        painter.setPen(TOverviewGrid::TextOn(face));
        const QStaticText& heading = headings_[Index(state)];
        painter.drawStaticText(
            QPointF(cell.left() + (cell.width() - heading.size().width()) / 2, textTop(cell)),
            heading);
    }
    painter.setPen(text);
    if (anyBar_) {
        const QRect cell = Cell(-1, kQuestionStateCount + 1);
        painter.drawStaticText(QPointF(cell.left() + kCellPadding, textTop(cell)), barHeading_);
    }
    for (int row = 0; row < Rows(); ++row) {
        const TRow& counts = rows_[static_cast<std::size_t>(row)];
        const QRect title = Cell(row, 0);
        painter.drawStaticText(QPointF(title.left() + kCellPadding, textTop(title)), counts.Title);
        for (int column = 0; column < kQuestionStateCount; ++column) {
            const QRect cell = Cell(row, column + 1);
            const int count = counts.Counts.Of(kStates[column]);
            numbers_.Draw(
                painter,
                QPointF(cell.left() + (cell.width() - numbers_.Width(count)) / 2, textTop(cell)),
                count);
        }
        if (counts.Bar) PaintBar(painter, BarRect(row), counts.Counts);
    }
}

// The counts of one row as coloured lengths, in the headings' order.
void TOverviewSummary::PaintBar(QPainter& painter, const QRect& bar,
                                const TStateCounts& counts) const {
    painter.fillRect(bar, palette().color(QPalette::Window));
    int total = 0;
    for (const TQuestionState state : kStates) total += counts.Of(state);
    if (total > 0) {
        int done = 0;
        for (const TQuestionState state : kStates) {
            const int left = bar.width() * done / total;
            done += counts.Of(state);
            const int right = bar.width() * done / total;
            painter.fillRect(QRect(bar.left() + left, bar.top(), right - left, bar.height()),
                             TOverviewGrid::ColourOf(state, palette()));
        }
    }
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawRect(bar.adjusted(0, 0, -1, -1));
}

// --- The dialog --------------------------------------------------------------

// The rows come before the layout, so its first measure is the last.
TOverviewDialog::TOverviewDialog(const TAnswerTable& answers, int current, QWidget* parent,
                                 const TTopics* topics)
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
    // As wide as the grid's row, with room for a scroll bar only when it scrolls.
    const bool scrolls = grid_->height() > kMaxGridHeight;
    scroll_->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    const int bar = scrolls ? scroll_->verticalScrollBar()->sizeHint().width() : 0;
    scroll_->setFixedSize(grid_->width() + bar + 2 * scroll_->frameWidth(),
                          std::min(grid_->height(), kMaxGridHeight) + 2 * scroll_->frameWidth());
    connect(grid_, &TOverviewGrid::CurrentMoved, this, [this](int number) {
        scroll_->ensureVisible(grid_->CellRect(number).center().x(),
                               grid_->CellRect(number).center().y());
    });
    connect(grid_, &TOverviewGrid::Chosen, this, [this](int number) {
        chosen_ = number;
        accept();
    });
    summary_ = new TOverviewSummary(this);
    summary_->AddRow(QStringLiteral("Alle vragen"), all, false);
    if (topics) AddTopicRows(*topics, answers);
    QVBoxLayout* layout = &ScrollingBody(*this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Aligned, the grid's fixed width does not narrow the counts below.
    layout->addWidget(scroll_, 0, Qt::AlignLeft);
    layout->addWidget(summary_);
    grid_->setFocus();
}

void TOverviewDialog::AddTopicRows(const TTopics& topics, const TAnswerTable& answers) {
    for (const TTopicCount& topic : CountPerTopic(topics, answers)) {
        TStateCounts counts;
        counts.Counts[Index(TQuestionState::Right)] = topic.Right;
        counts.Counts[Index(TQuestionState::Wrong)] = topic.Wrong;
        counts.Counts[Index(TQuestionState::Passed)] = topic.Passed;
        counts.Counts[Index(TQuestionState::Unanswered)] = topic.NotYet;
        const QString title =
            topic.Name.empty()
                ? QStringLiteral("Onderwerp %1").arg(topic.Topic)
                : QStringLiteral("%1. %2").arg(topic.Topic).arg(QString::fromStdString(topic.Name));
        summary_->AddRow(title, counts, true);
    }
}

QString TOverviewDialog::CountText(int row, TQuestionState state) const {
    return summary_->CountText(row, state);
}
