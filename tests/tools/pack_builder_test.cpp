#include "tools/pack_builder.h"

#include <gtest/gtest.h>

#include <set>

#include <QColor>
#include <QImage>

#include "bitmap/bitmap_file.h"
#include "exam/exam_folder_names.h"
#include "exam/texam.h"
#include "settings/exam_parameters.h"
#include "study/topics.h"
#include "tests/exam/null_view.h"
#include "tests/platform/temp_dir.h"
#include "tests/tools/pack_test_support.h"
#include "tools/pack_checker.h"

namespace fs = std::filesystem;

namespace {

using testing_support::DarkShare;
using testing_support::ReadBytes;
using testing_support::Snapshot;
using testing_support::TTempDir;
using testing_support::WriteFile;

const char* const kSmallSource =
    "# drie vragen\n"
    "Vraag 1\n"
    "Hoe groot is de stroom door 100 ohm bij 12 volt?\n"
    "A. 1,2 A\nB. 0,12 A\nC. 8,3 A\n"
    "Antwoord: b\n"
    "\n"
    "Vraag 2\n"
    "Welke schakeling staat hieronder?\n"
    "Afbeelding: blok.png\n"
    "A. serie\nB. parallel\nC. brug\nD. geen\n"
    "Antwoord: D\n"
    "\n"
    "Vraag 5\n"
    "Elk antwoord telt.\n"
    "A. ja\nB. ook ja\nC. zeker\n"
    "Antwoord: #\n";

// A solid black block of 120 by 40 pixels stands in for a schematic.
void WriteBlockIllustration(const fs::path& path) {
    QImage block(120, 40, QImage::Format_RGB32);
    block.fill(Qt::black);
    ASSERT_TRUE(block.save(QString::fromStdString(path.string()), "PNG"));
}

int BitsPerPixel(const fs::path& bitmap) {
    const std::string bytes = ReadBytes(bitmap);
    return bytes.size() < 30
               ? 0
               : static_cast<unsigned char>(bytes[28]) | static_cast<unsigned char>(bytes[29]) << 8;
}

int RowsWithBlackRun(const QImage& image, int run) {
    int rows = 0;
    for (int y = 0; y < image.height(); ++y) {
        int length = 0, longest = 0;
        for (int x = 0; x < image.width(); ++x) {
            length = qGray(image.pixel(x, y)) == 0 ? length + 1 : 0;
            longest = std::max(longest, length);
        }
        rows += longest >= run ? 1 : 0;
    }
    return rows;
}

class PackBuilder : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directory(temp_.Path() / "bron");
        WriteFile(source_, kSmallSource);
        WriteBlockIllustration(temp_.Path() / "bron" / "blok.png");
    }

    TTempDir temp_;
    fs::path source_ = temp_.Path() / "bron" / "vragen.txt";
    fs::path out_ = temp_.Path() / "examen";
};

TEST_F(PackBuilder, WritesAFolderTheExamCoreLoads) {
    const pack::TBuildResult result = pack::BuildPack(source_.string(), out_.string(), {});
    ASSERT_EQ(result.Errors, std::vector<std::string>{});
    fs::create_directory(temp_.Path() / "gewoon");
    EXPECT_EQ(fs::status(out_).permissions(), fs::status(temp_.Path() / "gewoon").permissions());
    EXPECT_EQ(result.QuestionCount, 3);
    EXPECT_EQ(result.HighestNumber, 5);
    EXPECT_TRUE(result.UsesFourAnswers);

    EXPECT_EQ(
        ReadBytes(out_ / "antwoorden.txt"),
        "- Antwoorden voor Tarvelo\r\n- Gemaakt door tarvelo-pack uit vragen.txt\r\n- 3 vragen\r\n"
        "1,B\r\n2,D\r\n5,#\r\n");
    TNullView view;
    TExam exam(view);
    EXPECT_EQ(exam.LoadAnswerKey((out_ / "antwoorden.txt").string()), 5);
    EXPECT_EQ(exam.Slot(1).Text(), "B ");
    EXPECT_EQ(exam.Slot(2).Text(), "D ");
    EXPECT_EQ(exam.Slot(5).Text(), "# ");
    EXPECT_EQ(exam.Slot(3).Text(), "-");
    // Highest number 5, so the random choice wants 6; question 2 has four answers.
    EXPECT_EQ(ReadBytes(out_ / "examen.ini"),
              "[Examen]\r\nMaxvragen=6\r\nAntwoordenPerVraag=4\r\nFiller=0000\r\n");
}

// Black text and a black block on white: a handful of greys, so a colour
// table of 8 (or 4) bits per pixel holds them at a third of the size.
TEST_F(PackBuilder, PicturesAreWholePaletteBitmaps) {
    ASSERT_EQ(pack::BuildPack(source_.string(), out_.string(), {}).Errors,
              std::vector<std::string>{});
    for (const char* name : {"vraag0000.bmp", "vraag0001.bmp", "vraag0002.bmp", "vraag0005.bmp"}) {
        SCOPED_TRACE(name);
        EXPECT_LE(BitsPerPixel(out_ / name), 8);
        EXPECT_GE(BitsPerPixel(out_ / name), 4);
        const QImage picture = bitmap::ReadBitmapFile((out_ / name).string());
        EXPECT_EQ(picture.width(), 432);
        EXPECT_GT(DarkShare(picture, 0, picture.height() / 3), 0.005);  // the heading is there
        EXPECT_EQ(DarkShare(picture, picture.height() - 8, picture.height()),
                  0.0);  // nothing cut off
    }
    const QImage plain = bitmap::ReadBitmapFile((out_ / "vraag0001.bmp").string());
    const QImage illustrated = bitmap::ReadBitmapFile((out_ / "vraag0002.bmp").string());
    // The last answer sits just above the bottom margin.
    EXPECT_GT(DarkShare(plain, plain.height() - 40, plain.height() - 16), 0.005);
    EXPECT_EQ(RowsWithBlackRun(plain, 120), 0);
    EXPECT_EQ(RowsWithBlackRun(illustrated, 120), 40);  // the block, drawn at its own size
    EXPECT_GT(illustrated.height(), plain.height() + 40);
}

// The text's anti-aliasing comes in 16 greys, so a picture of text alone is
// a 4-bit bitmap; an illustration keeps every grey of its own.
TEST_F(PackBuilder, TextComesInSixteenGreysAndAnIllustrationKeepsItsOwn) {
    QImage ramp(256, 20, QImage::Format_RGB32);
    for (int y = 0; y < ramp.height(); ++y)
        for (int x = 0; x < ramp.width(); ++x) ramp.setPixel(x, y, qRgb(x, x, x));
    ASSERT_TRUE(ramp.save(QString::fromStdString((temp_.Path() / "bron" / "blok.png").string())));
    ASSERT_EQ(pack::BuildPack(source_.string(), out_.string(), {}).Errors,
              std::vector<std::string>{});
    EXPECT_EQ(BitsPerPixel(out_ / "vraag0001.bmp"), 4);
    EXPECT_EQ(BitsPerPixel(out_ / "vraag0002.bmp"), 8);
    const QImage illustrated = bitmap::ReadBitmapFile((out_ / "vraag0002.bmp").string());
    std::set<int> greys, textGreys;
    for (int y = 0; y < illustrated.height(); ++y) {
        for (int x = 0; x < illustrated.width(); ++x) {
            const int grey = qRed(illustrated.pixel(x, y));
            greys.insert(grey);
            if (y < 24) textGreys.insert(grey);  // "Vraag 2", above the illustration
        }
    }
    EXPECT_EQ(greys.size(), 256u);
    EXPECT_GT(textGreys.size(), 2u) << "anti-aliased";
    for (const int grey : textGreys) EXPECT_EQ(grey % 17, 0) << grey;
}

// A photograph-like illustration has more colours than a table holds; its
// picture stays a 24-bit bitmap, which both readers take as before.
TEST_F(PackBuilder, AColourfulPictureStaysTwentyFourBits) {
    QImage photo(300, 60, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x) photo.setPixel(x, y, qRgb(x % 256, y * 4, 128));
    ASSERT_TRUE(photo.save(QString::fromStdString((temp_.Path() / "bron" / "blok.png").string())));
    ASSERT_EQ(pack::BuildPack(source_.string(), out_.string(), {}).Errors,
              std::vector<std::string>{});
    EXPECT_EQ(BitsPerPixel(out_ / "vraag0002.bmp"), 24);
    EXPECT_LE(BitsPerPixel(out_ / "vraag0001.bmp"), 8);
    EXPECT_FALSE(bitmap::ReadBitmapFile((out_ / "vraag0002.bmp").string()).isNull());
    for (const std::string& problem : pack::CheckExamFolder(out_.string(), "0000").Problems)
        EXPECT_EQ(problem.find("bitmap"), std::string::npos) << problem;
}

// Beside each picture its text, for screen readers: UTF-8, LF line ends.
TEST_F(PackBuilder, WritesEachQuestionsTextBesideItsPicture) {
    WriteFile(source_,
              "Vraag 1\nOver 100 \xce\xa9 staat 12 V.\nHoe groot is de stroom?\n\nKies "
              "\xc3\xa9\xc3\xa9n.\n"
              "A. 1,2 A\nB. 0,12 A\nwant I = U / R\n\nen zo verder\nC. 8,3 A\nAntwoord: B\n"
              "Vraag 2\nWelke?\nAfbeelding: blok.png\nA. a\nB. b\nC. c\nD. d\nAntwoord: D\n");
    pack::TBuildOptions options;
    options.Filler = "00";
    ASSERT_EQ(pack::BuildPack(source_.string(), out_.string(), options).Errors,
              std::vector<std::string>{});
    EXPECT_EQ(ReadBytes(out_ / "vraag01.txt"),
              "Vraag 1\nOver 100 \xce\xa9 staat 12 V. Hoe groot is de stroom?\nKies "
              "\xc3\xa9\xc3\xa9n.\n"
              "A. 1,2 A\nB. 0,12 A want I = U / R\nen zo verder\nC. 8,3 A\n");
    EXPECT_EQ(ReadBytes(out_ / "vraag02.txt"),
              "Vraag 2\nWelke?\n(Bij deze vraag hoort een afbeelding.)\nA. a\nB. b\nC. c\nD. d\n");
    EXPECT_FALSE(fs::exists(out_ / "vraag00.txt"));  // the marker is no question
}

TEST_F(PackBuilder, OptionsSetNamesWidthAndTextSize) {
    pack::TBuildOptions large;
    large.Filler = "";
    large.Style = {600, 24};
    ASSERT_EQ(pack::BuildPack(source_.string(), out_.string(), large).Errors,
              std::vector<std::string>{});
    ASSERT_EQ(pack::BuildPack(source_.string(), (temp_.Path() / "klein").string(), {}).Errors,
              std::vector<std::string>{});

    EXPECT_TRUE(fs::exists(out_ / "vraag0000.bmp"));  // the marker keeps its fixed name
    EXPECT_FALSE(fs::exists(out_ / "vraag0001.bmp"));
    const QImage big = bitmap::ReadBitmapFile((out_ / "vraag1.bmp").string());
    const QImage small =
        bitmap::ReadBitmapFile((temp_.Path() / "klein" / "vraag0001.bmp").string());
    EXPECT_EQ(big.width(), 600);
    EXPECT_GT(big.height(), small.height());
    EXPECT_EQ(settings::ReadExamParameters(out_.string())->Filler, "");
}

std::vector<std::string> Names(const fs::path& directory) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// An earlier pack of 40 questions, one of whose names is now taken by a folder.
void WriteEarlierPack(const fs::path& out) {
    fs::create_directories(out);
    std::string key;
    for (int number = 1; number <= 40; ++number) {
        key += std::to_string(number) + ",A\r\n";
        WriteFile(out / PictureFileName(FillNumber(std::to_string(number), "0000")), "oud");
    }
    WriteFile(out / "ANTWOORDEN.TXT", key);
    WriteFile(out / "vraag0000.bmp", "oud");
    WriteFile(out / "Examen.ini", "[Examen]\r\nMaxvragen=41\r\n");
    WriteFile(out / "VRAAG0040.TXT", "oud");
}

TEST_F(PackBuilder, ReplacesAnEarlierPackWhole) {
    WriteEarlierPack(out_);
    fs::permissions(out_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    const fs::perms before = fs::status(out_).permissions();
    ASSERT_EQ(pack::BuildPack(source_.string(), out_.string(), {}).Errors,
              std::vector<std::string>{});
    EXPECT_EQ(Names(out_),
              (std::vector<std::string>{"antwoorden.txt", "examen.ini", "vraag0000.bmp",
                                        "vraag0001.bmp", "vraag0001.txt", "vraag0002.bmp",
                                        "vraag0002.txt", "vraag0005.bmp", "vraag0005.txt"}));
    EXPECT_NE(ReadBytes(out_ / "antwoorden.txt").find("1,B\r\n"), std::string::npos);
    EXPECT_EQ(Names(temp_.Path()), (std::vector<std::string>{"bron", "examen"}));
    EXPECT_EQ(fs::status(out_).permissions(), before);
}

struct TForeignFolder {
    const char* name;
    std::vector<std::string> entries;  // a name ending in "/" is a folder holding one file
    std::string error;                 // after "{out}: "
};

void PrintTo(const TForeignFolder& c, std::ostream* os) { *os << c.name; }

const TForeignFolder kForeignFolders[] = {
    {"NoAnswerKey",
     {"brief.txt", "vraag0001.bmp"},
     "de map is niet leeg en er staat geen antwoorden.txt in, dus het is geen examenmap; kies "
     "een lege of nieuwe map"},
    {"FileBesideThePack",
     {"antwoorden.txt", "vraag0001.bmp", "notities.txt"},
     "notities.txt hoort niet bij een examenmap en de hele map wordt vervangen; haal het weg of "
     "kies een andere map"},
    {"FolderInThePack",
     {"antwoorden.txt", "vraag0001.bmp", "vraag0002.bmp/"},
     "vraag0002.bmp hoort niet bij een examenmap en de hele map wordt vervangen; haal het weg of "
     "kies een andere map"},
    {"ForeignFileAmongTheExplanations",
     {"antwoorden.txt", "vraag0001.bmp", "uitleg/"},  // uitleg/inhoud.txt is no explanation
     "uitleg hoort niet bij een examenmap en de hele map wordt vervangen; haal het weg of kies "
     "een andere map"},
};

class ForeignFolder : public ::testing::TestWithParam<TForeignFolder> {};

TEST_P(ForeignFolder, IsRefusedAndLeftAsItWas) {
    TTempDir temp;
    const fs::path source = temp.Path() / "vragen.txt";
    const fs::path out = temp.Path() / "examen";
    WriteFile(source, "Vraag 1\nTekst\nA. a\nB. b\nC. c\nAntwoord: B\n");
    for (const std::string& entry : GetParam().entries) {
        const bool folder = entry.ends_with('/');
        fs::create_directories((out / entry).parent_path());
        WriteFile(folder ? out / entry / "inhoud.txt" : out / entry, "van iemand anders");
    }
    const auto before = Snapshot(temp.Path());

    const pack::TBuildResult result = pack::BuildPack(source.string(), out.string(), {});

    EXPECT_EQ(result.Errors, std::vector<std::string>{out.string() + ": " + GetParam().error});
    EXPECT_FALSE(result.OutDirChanged);
    EXPECT_EQ(Snapshot(temp.Path()), before);
}

INSTANTIATE_TEST_SUITE_P(PackBuilder, ForeignFolder, ::testing::ValuesIn(kForeignFolders),
                         [](const auto& row) { return std::string(row.param.name); });

// The old folder goes whole, so a pack that holds its own source is not replaced.
TEST_F(PackBuilder, RefusesAPackHoldingItsOwnSource) {
    const fs::path source = out_ / "antwoorden.txt";
    fs::create_directories(out_);
    WriteFile(source, "Vraag 1\nTekst\nA. a\nB. b\nC. c\nAntwoord: B\n");
    const auto before = Snapshot(temp_.Path());
    const pack::TBuildResult result = pack::BuildPack(source.string(), out_.string(), {});
    EXPECT_EQ(result.Errors,
              std::vector<std::string>{out_.string() + ": " + source.string() +
                                       " staat in deze map, die helemaal vervangen wordt; kies "
                                       "een andere uitmap"});
    EXPECT_EQ(Snapshot(temp_.Path()), before);
}

// The topic file lists the names, then every question's topic in number order,
// and the exam core reads it back; a later build without topics removes it.
TEST_F(PackBuilder, WritesTheTopicFileWhenTheQuestionsHaveTopics) {
    WriteFile(source_,
              "Onderwerp 2: Componenten\nOnderwerp 1: Elektriciteitsleer\n"
              "Vraag 3\nTekst\nA. a\nB. b\nC. c\nAntwoord: A\nOnderwerp: 2\n"
              "Vraag 1\nTekst\nA. a\nB. b\nC. c\nAntwoord: B\nOnderwerp: 1\n"
              "Vraag 2\nTekst\nA. a\nB. b\nC. c\nAntwoord: C\nOnderwerp: 2\n");
    const pack::TBuildResult result = pack::BuildPack(source_.string(), out_.string(), {});
    ASSERT_EQ(result.Errors, std::vector<std::string>{});
    EXPECT_EQ(result.TopicCount, 2);
    EXPECT_EQ(ReadBytes(out_ / "onderwerpen.txt"),
              "# Onderwerpen voor Tarvelo\r\n# Gemaakt door tarvelo-pack uit vragen.txt\r\n"
              "Onderwerp 1: Elektriciteitsleer\r\nOnderwerp 2: Componenten\r\n"
              "1,1\r\n2,2\r\n3,2\r\n");
    const std::optional<TTopics> topics = ReadTopicFile((out_ / "onderwerpen.txt").string());
    ASSERT_TRUE(topics.has_value());
    EXPECT_EQ(topics->Errors, std::vector<TTopicFileError>{});
    EXPECT_EQ(topics->TopicOf, (std::map<int, int>{{1, 1}, {2, 2}, {3, 2}}));

    WriteFile(source_, kSmallSource);
    ASSERT_EQ(pack::BuildPack(source_.string(), out_.string(), {}).Errors,
              std::vector<std::string>{});
    EXPECT_FALSE(fs::exists(out_ / "onderwerpen.txt"));
}

// Only explained questions get a file in uitleg/, named as the pictures; the
// folder is no foreign matter to a rebuild, and a source without explanations
// leaves none behind.
TEST_F(PackBuilder, WritesTheExplanationsOfTheQuestionsThatHaveOne) {
    WriteFile(source_,
              "Vraag 1\nTekst\nA. a\nB. b\nC. c\nAntwoord: A\nUitleg: I = U / R = 12 V / 100 "
              "\xce\xa9 = 0,12 A.\nWie 1,2 A kiest, verschuift de komma.\n"
              "Vraag 2\nTekst\nA. a\nB. b\nC. c\nAntwoord: B\n"
              "Vraag 3\nTekst\nA. a\nB. b\nC. c\nAntwoord: C\nUitleg: Kort.\n");
    pack::TBuildOptions options;
    options.Filler = "00";
    for (int build = 0; build < 2; ++build) {
        SCOPED_TRACE(build == 0 ? "new" : "over the earlier pack");
        ASSERT_EQ(pack::BuildPack(source_.string(), out_.string(), options).Errors,
                  std::vector<std::string>{});
        EXPECT_EQ(Names(out_ / "uitleg"), (std::vector<std::string>{"vraag01.txt", "vraag03.txt"}));
        EXPECT_EQ(ReadBytes(out_ / "uitleg" / "vraag01.txt"),
                  "I = U / R = 12 V / 100 \xce\xa9 = 0,12 A. Wie 1,2 A kiest, verschuift de "
                  "komma.\n");
        EXPECT_EQ(ReadBytes(out_ / "uitleg" / "vraag03.txt"), "Kort.\n");
        const pack::TCheckReport report = pack::CheckExamFolder(out_.string(), "00");
        EXPECT_EQ(report.Problems, std::vector<std::string>{});
        EXPECT_EQ(report.Advice.back(), "advies: 1 van de 3 vragen hebben geen uitleg (vraag 2)");
    }

    WriteFile(source_, kSmallSource);
    ASSERT_EQ(pack::BuildPack(source_.string(), out_.string(), {}).Errors,
              std::vector<std::string>{});
    EXPECT_FALSE(fs::exists(out_ / "uitleg"));
}

struct TBadSource {
    const char* name;
    std::string source;               // empty: no source file at all
    std::vector<std::string> errors;  // after the source path; "{dir}" is the source's folder
};

void PrintTo(const TBadSource& c, std::ostream* os) { *os << c.name; }

const std::string kAnswers = "A. a\nB. b\nC. c\n";

const TBadSource kBadSources[] = {
    {"UnknownLetter",
     "Vraag 1\nTekst\n" + kAnswers + "Antwoord: E\n",
     {":6: onbekende letter \"E\" na \"Antwoord:\"; gebruik A, B, C, D of # (elk antwoord goed)"}},
    {"TwoLetters",
     "Vraag 1\nTekst\n" + kAnswers + "Antwoord: AB\n",
     {":6: onbekende letter \"AB\" na \"Antwoord:\"; gebruik A, B, C, D of # (elk antwoord goed)"}},
    {"NoLetter",
     "Vraag 1\nTekst\n" + kAnswers + "Antwoord:\n",
     {":6: na \"Antwoord:\" ontbreekt de letter van het goede antwoord"}},
    {"LetterWithoutAnswer",
     "Vraag 1\nTekst\n" + kAnswers + "Antwoord: D\n",
     {":6: vraag 1 heeft geen antwoord D"}},
    {"TwoAnswers",
     "Vraag 1\nTekst\nA. a\nB. b\nAntwoord: A\n",
     {":1: vraag 1 heeft 2 antwoord(en); geef er drie of vier (A tot en met C of D)"}},
    {"FiveAnswers",
     "Vraag 1\nTekst\n" + kAnswers + "D. d\nE. e\nAntwoord: A\n",
     {":7: vraag 1 heeft meer dan vier antwoorden"}},
    {"AnswersOutOfOrder",
     "Vraag 1\nTekst\nA. a\nC. c\nB. b\nAntwoord: A\n",
     {":4: hier hoort antwoord B, maar er staat C", ":5: hier hoort antwoord C, maar er staat B"}},
    {"EmptyAnswer",
     "Vraag 1\nTekst\nA. a\nB.\nC. c\nAntwoord: A\n",
     {":1: vraag 1: antwoord B is leeg"}},
    {"DuplicateNumber",
     "Vraag 3\nTekst\n" + kAnswers + "Antwoord: A\nVraag 3\nTekst\n" + kAnswers + "Antwoord: B\n",
     {":7: vraag 3 staat al op regel 1"}},
    {"NumberZero",
     "Vraag 0\nTekst\n" + kAnswers + "Antwoord: A\n",
     {":1: vraagnummer 0 ligt niet tussen 1 en 1000"}},
    {"NumberAboveThousand",
     "Vraag 1001\nTekst\n" + kAnswers + "Antwoord: A\n",
     {":1: vraagnummer 1001 ligt niet tussen 1 en 1000"}},
    {"NotANumber",
     "Vraag 12a\nTekst\n" + kAnswers,
     {":1: \"12a\" is geen vraagnummer; schrijf bijvoorbeeld \"Vraag 12\"",
      ":1: de vraag op regel 1 mist de regel \"Antwoord: <letter>\" met het goede antwoord"}},
    {"NoRightLine",
     "Vraag 1\nTekst\n" + kAnswers,
     {":1: vraag 1 mist de regel \"Antwoord: <letter>\" met het goede antwoord"}},
    {"SecondRightLine",
     "Vraag 1\nTekst\n" + kAnswers + "Antwoord: A\nAntwoord: B\n",
     {":7: tweede regel \"Antwoord:\" in deze vraag (de eerste staat op regel 6)"}},
    {"NoQuestionText",
     "Vraag 1\n" + kAnswers + "Antwoord: A\n",
     {":1: vraag 1 heeft geen vraagtekst"}},
    {"TextBeforeFirstQuestion",
     "Tekst\nVraag 1\nTekst\n" + kAnswers + "Antwoord: A\n",
     {":1: tekst vóór de eerste vraag; begin elke vraag met een regel als \"Vraag 1\""}},
    {"TextAfterRightLine",
     "Vraag 1\nTekst\n" + kAnswers + "Antwoord: A\nnog iets\n",
     {":7: losse tekst na \"Antwoord:\" of \"Afbeelding:\"; zet de tekst bij de vraag of bij een "
      "antwoord"}},
    {"NotUtf8",
     "Vraag 1\nTekst\ncaf\xE9\n" + kAnswers + "Antwoord: A\n",
     {":3: de tekst is geen geldige UTF-8; sla het bestand op als UTF-8"}},
    {"OnlyComments",
     "# niets\n\n",
     {": geen vragen gevonden; begin elke vraag met een regel als \"Vraag 1\""}},
    {"MissingIllustration",
     "Vraag 1\nTekst\nAfbeelding: weg.png\n" + kAnswers + "Antwoord: A\n",
     {":3: afbeelding \"weg.png\" niet gevonden (gezocht: {dir}/weg.png)"}},
    {"UnreadableIllustration",
     "Vraag 1\nTekst\nAfbeelding: kapot.png\n" + kAnswers + "Antwoord: A\n",
     {":3: afbeelding \"kapot.png\" is geen leesbare PNG of BMP"}},
    {"ErrorsInLineOrder",
     "Vraag 1\nTekst\n" + kAnswers + "Vraag 2\nTekst\n" + kAnswers + "Antwoord: X\n",
     {":1: vraag 1 mist de regel \"Antwoord: <letter>\" met het goede antwoord",
      ":11: onbekende letter \"X\" na \"Antwoord:\"; gebruik A, B, C, D of # (elk antwoord goed)"}},
    {"SecondTopicLine",
     "Vraag 1\nTekst\n" + kAnswers + "Antwoord: A\nOnderwerp: 1\nOnderwerp: 2\n",
     {":8: tweede regel \"Onderwerp:\" in deze vraag (de eerste staat op regel 7)"}},
    {"TopicNotANumber",
     "Vraag 1\nTekst\n" + kAnswers + "Antwoord: A\nOnderwerp: drie\n",
     {":7: \"drie\" na \"Onderwerp:\" is geen onderwerpnummer van 1 tot en met 999"}},
    {"TopicZero",
     "Vraag 1\nTekst\n" + kAnswers + "Antwoord: A\nOnderwerp: 0\n",
     {":7: \"0\" na \"Onderwerp:\" is geen onderwerpnummer van 1 tot en met 999"}},
    {"NoTopicNumber",
     "Vraag 1\nTekst\n" + kAnswers + "Antwoord: A\nOnderwerp:\n",
     {":7: na \"Onderwerp:\" ontbreekt het nummer van het onderwerp"}},
    {"TopicOnOnlySomeQuestions",
     "Vraag 1\nTekst\n" + kAnswers + "Antwoord: A\nOnderwerp: 1\nVraag 2\nTekst\n" + kAnswers +
         "Antwoord: B\n",
     {":8: vraag 2 mist de regel \"Onderwerp: <nummer>\"; de andere vragen hebben er wel een"}},
    {"UnnamedTopic",
     "Onderwerp 1: Een\nVraag 1\nTekst\n" + kAnswers + "Antwoord: A\nOnderwerp: 2\n",
     {":8: onderwerp 2 heeft geen naam; voeg een regel \"Onderwerp 2: naam\" toe"}},
    {"TopicNamedTwice",
     "Onderwerp 1: Een\nOnderwerp 1: Nog een\nVraag 1\nTekst\n" + kAnswers +
         "Antwoord: A\nOnderwerp: 1\n",
     {":2: onderwerp 1 heeft al een naam op regel 1"}},
    {"TopicWithoutName",
     "Onderwerp 1:\nVraag 1\nTekst\n" + kAnswers + "Antwoord: A\n",
     {":1: onderwerp 1 heeft geen naam"}},
    {"NoSourceFile", "", {": kan het bestand niet lezen"}},
};

class BadSource : public ::testing::TestWithParam<TBadSource> {};

std::string Expand(std::string text, const std::string& dir) {
    const std::size_t at = text.find("{dir}");
    return at == std::string::npos ? text : text.replace(at, 5, dir);
}

TEST_P(BadSource, IsReportedAndLeavesTheFolderUntouched) {
    TTempDir temp;
    const fs::path sourceDir = temp.Path() / "bron";
    const fs::path source = sourceDir / "vragen.txt";
    const fs::path out = temp.Path() / "examen";
    fs::create_directories(sourceDir);
    fs::create_directories(out);
    if (!GetParam().source.empty()) WriteFile(source, GetParam().source);
    WriteFile(sourceDir / "kapot.png", "geen plaatje");
    WriteFile(out / "antwoorden.txt", "- oud\r\n1,A\r\n");
    testing_support::WriteBitmap(out / "vraag0001.bmp");
    const auto before = Snapshot(temp.Path());

    const pack::TBuildResult result = pack::BuildPack(source.string(), out.string(), {});

    std::vector<std::string> expected;
    for (const std::string& error : GetParam().errors)
        expected.push_back(source.string() + Expand(error, sourceDir.string()));
    EXPECT_EQ(result.Errors, expected);
    EXPECT_EQ(Snapshot(temp.Path()), before);
}

INSTANTIATE_TEST_SUITE_P(PackBuilder, BadSource, ::testing::ValuesIn(kBadSources),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
