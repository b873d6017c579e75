// A key held down, as the window system sends it: one press, then pairs of
// auto-repeated release and press, then the release. One press gives one
// answer, and what arrives during a wrong answer's flash is dropped, never
// answered inside the first answer.
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <algorithm>

#include "tests/ui/form_fixture.h"
#include "ui/window/classic_look.h"

namespace {

const QSize kPicture(200, 80);

// Questions 1 to 5 with keys A B C A B, in order; a wrong answer keeps its
// question, so a second answer to it would show in the counters.
void WriteOrderedExam(const TExamFolder& folder) {
    folder.WriteKey("1,A\r\n2,B\r\n3,C\r\n4,A\r\n5,B\r\n");
    folder.WritePictures(5, kPicture);
    folder.WriteSettings("[Main]\r\nmaxvragen=5\r\nOpVolgorde=1\r\nWachtGoed=1\r\n");
}

QString TextOf(int key) {
    return key >= Qt::Key_0 && key <= Qt::Key_9 ? QString(QChar(key)) : QString();
}

// Queues what a key held for `repeats` repetitions sends to `target`.
void PostHeldKey(QWidget* target, int key, int repeats) {
    const QString text = TextOf(key);
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
    for (int i = 0; i < repeats; ++i) {
        QCoreApplication::postEvent(
            target, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text, true));
        QCoreApplication::postEvent(
            target, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text, true));
    }
    QCoreApplication::postEvent(target,
                                new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
}

// How deep flashes nest, and the window colours painted while one lasts.
struct TFlashWatch : QObject {
    explicit TFlashWatch(TForm1& form) : form_(form) {
        connect(&form, &TForm1::FlashBegins, this, [this] {
            ++depth_;
            Deepest = std::max(Deepest, depth_);
        });
        connect(&form, &TForm1::FlashEnds, this, [this] { --depth_; });
        form.installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            Painted.push_back(form_.palette().color(QPalette::Window));
        return false;
    }

    TForm1& form_;
    int depth_ = 0;
    int Deepest = 0;
    std::vector<QColor> Painted;
};

}  // namespace

class HeldKeyTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { UseClassicLook(); }
    void init() {
        folder_ = std::make_unique<TExamFolder>();
        WriteOrderedExam(*folder_);
        ui_.Create(*folder_);
    }
    void cleanup() {
        ui_ = {};
        folder_.reset();
    }

    void heldKeyAnswersOnce_data();
    void heldKeyAnswersOnce();
    void inputDuringTheFlashIsDropped();
    void theFlashIsPaintedRedThenFace();
    void afterTheFlashKeysAnswerAgain();

  private:
    std::unique_ptr<TExamFolder> folder_;
    TFormUnderTest ui_;
};

void HeldKeyTest::heldKeyAnswersOnce_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("wrong");
    QTest::addColumn<QString>("current");
    // Question 1 is on screen with key A, and the focus is on "A".
    QTest::addRow("right digit") << int(Qt::Key_1) << 1 << 0 << "0002";
    QTest::addRow("wrong digit, so a flash") << int(Qt::Key_2) << 0 << 1 << "0001";
    QTest::addRow("Enter on A") << int(Qt::Key_Return) << 1 << 0 << "0002";
}

void HeldKeyTest::heldKeyAnswersOnce() {
    QFETCH(int, key);
    QFETCH(int, right);
    QFETCH(int, wrong);
    QFETCH(QString, current);
    TForm1& form = *ui_.Form;
    TFlashWatch flashes(form);
    QCOMPARE(QApplication::focusWidget(), form.Button1);
    PostHeldKey(form.Button1, key, 30);
    QCoreApplication::processEvents();
    QCOMPARE(form.Exam().RightCount, right);
    QCOMPARE(form.Exam().WrongCount, wrong);
    QCOMPARE(form.Exam().ShownCount, 1 + right);
    QCOMPARE(QString::fromStdString(form.Exam().CurrentNumber), current);
    QCOMPARE(ui_.Beeps, wrong);
    QVERIFY(flashes.Deepest <= 1);
}

// A second press, a click and a held key while the window is red: none of
// them answers, and the flash never runs inside itself.
void HeldKeyTest::inputDuringTheFlashIsDropped() {
    TForm1& form = *ui_.Form;
    TFlashWatch flashes(form);
    ui_.DuringFlashWait = [&form] {
        PostHeldKey(form.Button1, Qt::Key_2, 5);
        PostHeldKey(form.Button1, Qt::Key_1, 0);
        QTest::mouseClick(form.Button1, Qt::LeftButton);
        QTest::mouseClick(form.Button6, Qt::LeftButton);
    };
    QTest::mouseClick(form.Button2, Qt::LeftButton);
    QCoreApplication::processEvents();
    QCOMPARE(flashes.Deepest, 1);
    QCOMPARE(ui_.ColoursDuringFlashWait.size(), std::size_t{1});
    QCOMPARE(form.Exam().WrongCount, 1);
    QCOMPARE(form.Exam().RightCount, 0);
    QCOMPARE(form.Exam().ShownCount, 1);
    QCOMPARE(QString::fromStdString(form.Exam().CurrentNumber), QString("0001"));
}

// Dropping input must not stop the window from showing the red and the face
// colour again.
void HeldKeyTest::theFlashIsPaintedRedThenFace() {
    TForm1& form = *ui_.Form;
    const QColor face = form.palette().color(QPalette::Button);
    TFlashWatch flashes(form);
    std::vector<QColor> paintedBeforeWait;
    ui_.DuringFlashWait = [&] { paintedBeforeWait = flashes.Painted; };
    QTest::mouseClick(form.Button2, Qt::LeftButton);
    QCoreApplication::processEvents();
    QVERIFY(!paintedBeforeWait.empty());
    QCOMPARE(paintedBeforeWait.back(), QColor(255, 0, 0));
    // After the wait, the face colour is painted before the question's own.
    const auto afterWait = flashes.Painted.begin() + std::ssize(paintedBeforeWait);
    QVERIFY(std::find(afterWait, flashes.Painted.end(), face) != flashes.Painted.end());
}

// The drop lasts only as long as the flash.
void HeldKeyTest::afterTheFlashKeysAnswerAgain() {
    TForm1& form = *ui_.Form;
    PostHeldKey(form.Button1, Qt::Key_2, 3);
    QCoreApplication::processEvents();
    PostHeldKey(form.Button1, Qt::Key_1, 3);
    QCoreApplication::processEvents();
    QCOMPARE(form.Exam().WrongCount, 1);
    QCOMPARE(form.Exam().CorrectedCount, 1);
    QCOMPARE(QString::fromStdString(form.Exam().CurrentNumber), QString("0002"));
}

QTEST_MAIN(HeldKeyTest)
#include "held_key_test.moc"
