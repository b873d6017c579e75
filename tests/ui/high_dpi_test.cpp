// The window on a high-DPI screen: ctest runs this at QT_SCALE_FACTOR 1, 1.5
// and 2. Places and sizes stay logical pixels, so the device pixels grow by
// the factor, and the question picture covers its logical size.
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QTest>
#include <cmath>

#include "tests/ui/form_fixture.h"
#include "ui/window/classic_look.h"

namespace {

const QSize kPicture(432, 300);
const QPoint kPicturePlace(104, 8);
const QRgb kMagenta = qRgb(255, 0, 255);
const QRgb kCyan = qRgb(0, 255, 255);

// The factor this run was started with.
qreal ScaleFactor() {
    bool ok = false;
    const qreal factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    return ok ? factor : 1.0;
}

// A one-pixel checkerboard: any stretching or shift of the picture shows.
QImage Checkerboard(QSize size) {
    QImage picture(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            picture.setPixel(x, y, (x + y) % 2 == 0 ? kMagenta : kCyan);
        }
    }
    return picture;
}

// Both colours of the board, and any blend of them, are full blue with
// red and green adding up to full; nothing else the window draws is (white
// has too much red and green, a blue window none).
bool IsPicture(QRgb pixel) {
    return qBlue(pixel) == 255 && std::abs(qRed(pixel) + qGreen(pixel) - 255) <= 2;
}

// The first and last device column on `row` that show the picture.
std::pair<int, int> PictureColumns(const QImage& shot, int row) {
    int first = -1;
    int last = -1;
    for (int x = 0; x < shot.width(); ++x) {
        if (!IsPicture(shot.pixel(x, row))) continue;
        if (first < 0) first = x;
        last = x;
    }
    return {first, last};
}

int Device(int logical, qreal factor) { return int(std::lround(logical * factor)); }

}  // namespace

class HighDpiTest : public QObject {
    Q_OBJECT

  public:
    // Before the QApplication: the program's own scaling choice.
    static void initMain() { ScaleForTheScreen(); }

  private slots:
    void initTestCase() { UseClassicLook(); }

    void init() {
        folder_ = std::make_unique<TExamFolder>();
        folder_->WriteKey("1,A\r\n2,B\r\n");
        const QImage board = Checkerboard(kPicture);
        for (const char* name : {"vraag0000.bmp", "vraag0001.bmp", "vraag0002.bmp"}) {
            QVERIFY(board.save(QDir(folder_->Path()).filePath(name), "BMP"));
        }
        form_.Create(*folder_);
        QVERIFY(!form_.Form->WasClosed());
    }
    void cleanup() {
        form_.Form.reset();
        folder_.reset();
    }

    void theScaleFactorIsHonoured() { QCOMPARE(form_.Form->devicePixelRatioF(), ScaleFactor()); }

    // Start-up sizes the window to the picture plus 120 by 100, in logical
    // pixels; the picture's own size is the bitmap's.
    void windowFollowsThePictureInLogicalPixels() {
        TForm1& form = *form_.Form;
        QCOMPARE(form.PictureWidth(), 432);
        QCOMPARE(form.PictureHeight(), 300);
        QCOMPARE(form.frameGeometry().size(), QSize(552, 400));
        QCOMPARE(form.Image1->geometry(), QRect(kPicturePlace, kPicture));
        const qreal factor = ScaleFactor();
        const QSize client = form.size();
        QCOMPARE(form.grab().size(),
                 QSize(Device(client.width(), factor), Device(client.height(), factor)));
    }

    // The picture covers exactly its logical place, counted in device pixels.
    void pictureCoversItsLogicalSize() {
        const QImage shot = form_.Form->grab().toImage();
        const qreal factor = ScaleFactor();
        const int row = Device(kPicturePlace.y() + kPicture.height() / 2, factor);
        const auto [first, last] = PictureColumns(shot, row);
        // Smoothing at a fractional factor may blend the outermost column.
        const int slack = factor == std::floor(factor) ? 0 : 1;
        QVERIFY2(std::abs(first - Device(kPicturePlace.x(), factor)) <= slack,
                 qPrintable(QString::number(first)));
        QVERIFY2(
            std::abs(last - (Device(kPicturePlace.x() + kPicture.width(), factor) - 1)) <= slack,
            qPrintable(QString::number(last)));
        int top = -1;
        int bottom = -1;
        const int column = Device(kPicturePlace.x() + kPicture.width() / 2, factor);
        for (int y = 0; y < shot.height(); ++y) {
            if (!IsPicture(shot.pixel(column, y))) continue;
            if (top < 0) top = y;
            bottom = y;
        }
        QVERIFY(std::abs(top - Device(kPicturePlace.y(), factor)) <= slack);
        QVERIFY(std::abs(bottom - (Device(kPicturePlace.y() + kPicture.height(), factor) - 1)) <=
                slack);
    }

    // At a whole factor every bitmap pixel becomes a square of device pixels
    // of exactly its colour: nothing blurred.
    void pictureIsSharpAtWholeFactors() {
        const qreal factor = ScaleFactor();
        if (factor != std::floor(factor)) QSKIP("a fractional factor smooths the picture");
        const int f = int(factor);
        const QImage shot = form_.Form->grab().toImage();
        for (int y = 0; y < kPicture.height(); ++y) {
            for (int x = 0; x < kPicture.width(); ++x) {
                const QRgb expected = (x + y) % 2 == 0 ? kMagenta : kCyan;
                for (int dy = 0; dy < f; ++dy) {
                    for (int dx = 0; dx < f; ++dx) {
                        const QPoint at((kPicturePlace.x() + x) * f + dx,
                                        (kPicturePlace.y() + y) * f + dy);
                        if (shot.pixel(at) != expected) {
                            QFAIL(qPrintable(QStringLiteral("picture pixel %1,%2 blurred at %3,%4")
                                                 .arg(x)
                                                 .arg(y)
                                                 .arg(at.x())
                                                 .arg(at.y())));
                        }
                    }
                }
            }
        }
    }

    // At a fractional factor pixels can't be repeated evenly; the picture is
    // smoothed instead, so the board turns into blends of its two colours.
    void pictureIsSmoothedAtFractionalFactors() {
        const qreal factor = ScaleFactor();
        if (factor == std::floor(factor)) QSKIP("a whole factor repeats pixels");
        const QImage shot = form_.Form->grab().toImage();
        const QRect device(
            QPoint(Device(kPicturePlace.x(), factor) + 2, Device(kPicturePlace.y(), factor) + 2),
            QPoint(Device(kPicturePlace.x() + kPicture.width(), factor) - 3,
                   Device(kPicturePlace.y() + kPicture.height(), factor) - 3));
        int blends = 0;
        for (int y = device.top(); y <= device.bottom(); ++y) {
            for (int x = device.left(); x <= device.right(); ++x) {
                const QRgb pixel = shot.pixel(x, y);
                QVERIFY(IsPicture(pixel));
                if (pixel != kMagenta && pixel != kCyan) ++blends;
            }
        }
        QVERIFY2(blends > device.width() * device.height() / 2,
                 qPrintable(QString::number(blends)));
    }

  private:
    std::unique_ptr<TExamFolder> folder_;
    TFormUnderTest form_;
};

QTEST_MAIN(HighDpiTest)
#include "high_dpi_test.moc"
