#include "ui/study/progress_dialog.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimeZone>
#include <QVBoxLayout>
#include <cmath>

#include "ui/window/dialog_placement.h"

namespace {

const QColor kScoreColour(0, 70, 170);   // dark blue
const QColor kChanceColour(0, 120, 40);  // dark green
const QColor kPassColour(190, 0, 0);     // red

QString Percent(double share) { return QStringLiteral("%1 %").arg(std::lround(share * 100)); }

QTableWidget* NewTable(const QString& name, const QStringList& headers, int rows) {
    auto* table = new QTableWidget(rows, static_cast<int>(headers.size()));
    table->setObjectName(name);
    table->setAccessibleName(name);
    table->setHorizontalHeaderLabels(headers);
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setTabKeyNavigation(false);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->horizontalHeader()->setStretchLastSection(true);
    return table;
}

// Wide enough for every column at once, so the last one never hides behind
// a scroll bar. Worked out from the texts: the table itself measures only
// the rows in view, and before it is shown there are none.
void FitColumns(QTableWidget& table) {
    table.ensurePolished();
    const QFontMetrics metrics(table.font());
    const int margin =
        2 * (table.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &table) + 1);
    const QHeaderView& header = *table.horizontalHeader();
    int width = 2 * table.frameWidth() + table.verticalScrollBar()->sizeHint().width();
    for (int column = 0; column < table.columnCount(); ++column) {
        int widest = header.sectionSizeHint(column);
        for (int row = 0; row < table.rowCount(); ++row) {
            if (const QTableWidgetItem* item = table.item(row, column))
                widest = std::max(widest, metrics.horizontalAdvance(item->text()) + margin);
        }
        // A stretched last column takes at least the header's default size.
        if (column == table.columnCount() - 1 && header.stretchLastSection())
            widest = std::max(widest, header.defaultSectionSize());
        width += widest + (table.showGrid() ? 1 : 0);
    }
    table.setMinimumWidth(width);
}

// "31 van 40" and "64 %" as predicted when the mock exam began; dashes for
// one kept before predictions were.
QStringList PredictedTexts(const TMockRecord& record) {
    if (!record.Predicted) return {QStringLiteral("–"), QStringLiteral("–")};
    return {QStringLiteral("%1 van %2").arg(std::lround(record.Predicted->Right)).arg(record.Total),
            Percent(record.Predicted->Chance)};
}

void Put(QTableWidget& table, int row, const QStringList& texts) {
    for (int column = 0; column < texts.size(); ++column)
        table.setItem(row, column, new QTableWidgetItem(texts[column]));
}

QLabel* Words(const QString& text) {
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    return label;
}

QString TopicName(int topic, const std::map<int, std::string>& names) {
    if (topic == 0) return QStringLiteral("Zonder onderwerp");
    const auto found = names.find(topic);
    if (found == names.end()) return QStringLiteral("Onderwerp %1").arg(topic);
    return QStringLiteral("%1. %2").arg(topic).arg(QString::fromStdString(found->second));
}

// The known share of each topic as a bar: filled dark green for the share
// known, an outline for the whole.
class TKnownBars : public QWidget {
  public:
    TKnownBars(std::vector<TTopicKnown> rows, QWidget* parent = nullptr)
        : QWidget(parent), rows_(std::move(rows)) {
        setObjectName(QStringLiteral("KnownChart"));
        setMinimumHeight(Row() * static_cast<int>(std::max<std::size_t>(rows_.size(), 1)) + 8);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Base));
        const QFontMetrics metrics(font());
        const int labelWidth = metrics.horizontalAdvance(QStringLiteral("Zonder onderwerp  "));
        const int barWidth =
            std::max(width() - labelWidth - metrics.horizontalAdvance("100 %  ") - 8, 10);
        int y = 4;
        for (const TTopicKnown& row : rows_) {
            const double share = row.Total ? static_cast<double>(row.Known) / row.Total : 0;
            painter.setPen(palette().color(QPalette::Text));
            painter.drawText(QRect(4, y, labelWidth, Row()), Qt::AlignVCenter,
                             row.Topic ? QString::number(row.Topic) : QStringLiteral("–"));
            const QRect bar(labelWidth, y + 3, barWidth, Row() - 6);
            painter.fillRect(
                QRect(bar.topLeft(), QSize(static_cast<int>(bar.width() * share), bar.height())),
                kChanceColour);
            painter.drawRect(bar.adjusted(0, 0, -1, -1));
            painter.drawText(QRect(bar.right() + 6, y, width(), Row()), Qt::AlignVCenter,
                             Percent(share));
            y += Row();
        }
    }

  private:
    int Row() const { return QFontMetrics(font()).height() + 8; }
    std::vector<TTopicKnown> rows_;
};

}  // namespace

QString DateTimeText(std::int64_t seconds) {
    return QDateTime::fromSecsSinceEpoch(seconds).toString(QStringLiteral("dd-MM-yyyy HH:mm"));
}

QString DayText(std::int64_t day) {
    return QDateTime::fromSecsSinceEpoch(day * 86400, Qt::UTC)
        .date()
        .toString(QStringLiteral("dd-MM-yyyy"));
}

TPercentChart::TPercentChart(std::vector<TPoint> points, QColor line, QString first, QString last,
                             QWidget* parent)
    : QWidget(parent),
      points_(std::move(points)),
      line_(line),
      first_(std::move(first)),
      last_(std::move(last)) {}

QSize TPercentChart::sizeHint() const {
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(QLatin1Char('0')) * 60, metrics.height() * 14};
}

QSize TPercentChart::minimumSizeHint() const {
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(QLatin1Char('0')) * 30, metrics.height() * 8};
}

void TPercentChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    const QFontMetrics metrics(font());
    const QColor text = palette().color(QPalette::Text);
    const QRect area(metrics.horizontalAdvance(QStringLiteral("100 % ")) + 4,
                     metrics.height() / 2 + 2,
                     width() - metrics.horizontalAdvance(QStringLiteral("100 % ")) - 16,
                     height() - 2 * metrics.height() - 8);
    const auto yOf = [&](double value) {
        return area.bottom() - area.height() * std::clamp(value, 0.0, 100.0) / 100;
    };
    const auto xOf = [&](std::size_t i) {
        if (points_.size() < 2) return area.left() + area.width() / 2.0;
        return area.left() +
               area.width() * static_cast<double>(i) / static_cast<double>(points_.size() - 1);
    };
    for (int value = 0; value <= 100; value += 25) {
        painter.setPen(QPen(palette().color(QPalette::Mid), 1));
        painter.drawLine(QPointF(area.left(), yOf(value)), QPointF(area.right(), yOf(value)));
        painter.setPen(text);
        painter.drawText(
            QRectF(0, yOf(value) - metrics.height() / 2.0, area.left() - 4, metrics.height()),
            Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("%1 %").arg(value));
    }
    painter.drawText(QRect(area.left(), area.bottom() + 4, area.width(), metrics.height()),
                     Qt::AlignLeft, first_);
    if (points_.size() > 1) {
        painter.drawText(QRect(area.left(), area.bottom() + 4, area.width(), metrics.height()),
                         Qt::AlignRight, last_);
    }
    const qreal thick = std::max<qreal>(2, metrics.height() / 7.0);
    QPainterPath reference;
    QPainterPath values;
    for (std::size_t i = 0; i < points_.size(); ++i) {
        const QPointF value(xOf(i), yOf(points_[i].Value));
        if (i == 0)
            values.moveTo(value);
        else
            values.lineTo(value);
        if (points_[i].Reference >= 0) {
            const QPointF at(xOf(i), yOf(points_[i].Reference));
            if (reference.elementCount() == 0)
                reference.moveTo(at);
            else
                reference.lineTo(at);
        }
    }
    if (points_.size() == 1 && points_[0].Reference >= 0) {
        reference.moveTo(area.left(), yOf(points_[0].Reference));
        reference.lineTo(area.right(), yOf(points_[0].Reference));
    }
    painter.setPen(QPen(kPassColour, thick, Qt::DashLine));
    painter.drawPath(reference);
    painter.setPen(QPen(line_, thick));
    painter.drawPath(values);
    painter.setBrush(line_);
    for (std::size_t i = 0; i < points_.size(); ++i)
        painter.drawEllipse(QPointF(xOf(i), yOf(points_[i].Value)), thick * 1.8, thick * 1.8);
}

TProgressDialog::TProgressDialog(const TProgressData& shown, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ProgressDialog"));
    setWindowTitle(QStringLiteral("Voortgang"));
    QVBoxLayout* layout = &ScrollingBody(*this);
    tabs_ = new QTabWidget;
    tabs_->setObjectName(QStringLiteral("ProgressTabs"));
    // Every tab's name in full, with or without history behind it.
    tabs_->tabBar()->setUsesScrollButtons(false);
    tabs_->addTab(MockPage(shown), QStringLiteral("&Proefexamens"));
    tabs_->addTab(ChancePage(shown), QStringLiteral("Slagings&kans"));
    tabs_->addTab(KnownPage(shown), QStringLiteral("&Bekend per onderwerp"));
    layout->addWidget(tabs_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("&Sluiten"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    tabs_->setFocus();
}

QTableWidget* TProgressDialog::Table(const QString& name) const {
    return findChild<QTableWidget*>(name);
}

QWidget* TProgressDialog::MockPage(const TProgressData& shown) {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    if (shown.Mocks.empty()) {
        layout->addWidget(Words(
            QStringLiteral("Nog geen proefexamens bewaard. Met \"Voortgang bewaren\" aan komt elk "
                           "afgemaakt proefexamen hier.")));
    }
    std::vector<TPercentChart::TPoint> points;
    auto* table =
        NewTable(QStringLiteral("MockTable"),
                 {QStringLiteral("Datum"), QStringLiteral("Examen"), QStringLiteral("Goed"),
                  QStringLiteral("Verwacht"), QStringLiteral("Kans vooraf"),
                  QStringLiteral("Nodig"), QStringLiteral("Uitslag"), QStringLiteral("Tijd")},
                 static_cast<int>(shown.Mocks.size()));
    int row = 0;
    for (const TMockRecord& record : shown.Mocks) {
        const double total = std::max(record.Total, 1);
        points.push_back({100 * record.Right / total, 100 * record.PassMark / total});
        const QStringList predicted = PredictedTexts(record);
        Put(*table, row++,
            {DateTimeText(record.When),
             record.Format == TMockFormat::Full ? QStringLiteral("Full") : QStringLiteral("Novice"),
             QStringLiteral("%1 van %2").arg(record.Right).arg(record.Total), predicted[0],
             predicted[1], QString::number(record.PassMark),
             record.Passed ? QStringLiteral("geslaagd") : QStringLiteral("niet geslaagd"),
             QString::fromStdString(MinutesSeconds(record.UsedMs))});
    }
    if (!shown.Mocks.empty()) {
        auto* chart =
            new TPercentChart(points, kScoreColour, DateTimeText(shown.Mocks.front().When),
                              DateTimeText(shown.Mocks.back().When));
        chart->setObjectName(QStringLiteral("MockChart"));
        chart->setAccessibleName(QStringLiteral("Grafiek van de proefexamens"));
        layout->addWidget(chart, 1);
        layout->addWidget(Words(QStringLiteral(
            "Donkerblauwe lijn met punten: uw score in procenten goed. Rode streepjeslijn: "
            "de cesuur, het deel dat goed moet zijn om te slagen. In de tabel staat bij elk "
            "proefexamen ook wat Tarvelo bij het begin verwachtte: de score en de kans om te "
            "slagen. Zo ziet u hoe ver u op de slagingskans kunt vertrouwen.")));
    }
    FitColumns(*table);
    layout->addWidget(table, 1);
    return page;
}

QWidget* TProgressDialog::ChancePage(const TProgressData& shown) {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    std::vector<TPercentChart::TPoint> points;
    auto* table = NewTable(QStringLiteral("ChanceTable"),
                           {QStringLiteral("Dag"), QStringLiteral("Slagingskans")},
                           static_cast<int>(shown.DailyChance.size()));
    int row = 0;
    for (const auto& [day, chance] : shown.DailyChance) {
        points.push_back({100 * chance, -1});
        Put(*table, row++, {DayText(day), Percent(chance)});
    }
    if (shown.DailyChance.empty()) {
        layout->addWidget(Words(QStringLiteral(
            "Nog geen slagingskans: die komt er zodra u met \"Voortgang bewaren\" aan vragen "
            "beantwoordt.")));
    } else {
        layout->addWidget(Words(
            QStringLiteral("De kans om te slagen voor een proefexamen (%1, %2 vragen, %3 goed "
                           "nodig), aan het eind van de laatste keer oefenen op elke dag.")
                .arg(shown.FormatName)
                .arg(shown.Questions)
                .arg(shown.PassMark)));
        auto* chart =
            new TPercentChart(points, kChanceColour, DayText(shown.DailyChance.begin()->first),
                              DayText(shown.DailyChance.rbegin()->first));
        chart->setObjectName(QStringLiteral("ChanceChart"));
        chart->setAccessibleName(QStringLiteral("Grafiek van de slagingskans"));
        layout->addWidget(chart, 1);
        layout->addWidget(
            Words(QStringLiteral("Donkergroene lijn met punten: de slagingskans per dag.")));
    }
    layout->addWidget(table, 1);
    return page;
}

QWidget* TProgressDialog::KnownPage(const TProgressData& shown) {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* table = NewTable(QStringLiteral("KnownTable"),
                           {QStringLiteral("Onderwerp"), QStringLiteral("Bekend"),
                            QStringLiteral("Vragen"), QStringLiteral("Deel bekend")},
                           static_cast<int>(shown.Known.size()));
    int row = 0;
    for (const TTopicKnown& known : shown.Known) {
        Put(*table, row++,
            {TopicName(known.Topic, shown.TopicNames), QString::number(known.Known),
             QString::number(known.Total),
             Percent(known.Total ? static_cast<double>(known.Known) / known.Total : 0)});
    }
    if (shown.Known.empty()) {
        layout->addWidget(
            Words(QStringLiteral("Nog niets te tonen: zet \"Voortgang bewaren\" aan.")));
    } else {
        layout->addWidget(Words(QStringLiteral(
            "Een vraag telt als bekend wanneer de kans dat u hem nu goed beantwoordt ten minste "
            "90 % is. Donkergroene balk: het deel van de vragen van het onderwerp dat u kent.")));
        layout->addWidget(new TKnownBars(shown.Known));
    }
    layout->addWidget(table, 1);
    return page;
}
