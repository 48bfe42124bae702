// The real program as a process on the offscreen platform, with its own settings,
// runtime and data folders: a second start ends at once, SIGTERM stores what
// File > Exit stores, and a kill at any moment leaves every file whole.

#include "calculator/KeyCommand.h"
#include "engine/QuantrelEval5.h"
#include "rtf/RtfDocument.h"
#include "support/TempDir.h"
#include "window/Calculator.h"

#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace quantrel::gui {
namespace {

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* program = std::getenv("QUANTREL_APP");
        ASSERT_NE(program, nullptr) << "QUANTREL_APP names the program under test";
        m_program = QString::fromLocal8Bit(program);
        // The data folder is named in the store, so nothing lands beside the program.
        std::filesystem::create_directories(m_dir.Path() / "config" / "quantrel");
        std::filesystem::create_directories(m_dir.Path() / "data");
        std::filesystem::create_directories(m_dir.Path() / "run");
        std::filesystem::permissions(m_dir.Path() / "run", std::filesystem::perms::owner_all);
        std::ofstream(m_dir.File("config/quantrel/quantrel.ini"))
            << "[Dir]\nSaveDest=" << m_dir.File("data") << "\n[Mem]\nMemNum=7\n";
    }

    /// The program with the settings of `config` (a folder holding quantrel/quantrel.ini),
    /// by default the test's own.
    std::unique_ptr<QProcess> start(std::string config = {}) const {
        if (config.empty())
            config = m_dir.File("config");
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString(config));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), QString::fromStdString(m_dir.File("run")));
        process->setProcessEnvironment(env);
        process->start(m_program, {});
        return process;
    }
    /// Waits until the first copy holds its lock, that is, has started up.
    bool waitForLock() const {
        for (int i = 0; i < 500; ++i) {
            if (QFile::exists(QString::fromStdString(m_dir.File("run/quantrel.lock"))) &&
                QFile::exists(QString::fromStdString(m_dir.File("run/quantrel.socket"))))
                return true;
            QTest::qWait(10);
        }
        return false;
    }
    QString data(const char* name) const {
        return QString::fromStdString(m_dir.File(std::string("data/") + name));
    }

    test::TempDir m_dir;
    QString m_program;
};

TEST_F(ProgramTest, ASecondStartEndsAtOnceAndSigtermStoresEverything) {
    const std::unique_ptr<QProcess> first = start();
    ASSERT_TRUE(first->waitForStarted(5000));
    ASSERT_TRUE(waitForLock());

    const std::unique_ptr<QProcess> second = start();
    ASSERT_TRUE(second->waitForFinished(5000)) << "a second copy ends by itself";
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_FALSE(QFile::exists(data("Equ1.dat"))) << "nothing is stored by the second copy";
    EXPECT_EQ(first->state(), QProcess::Running);

    ::kill(static_cast<pid_t>(first->processId()), SIGTERM);
    ASSERT_TRUE(first->waitForFinished(5000));
    EXPECT_EQ(first->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first->exitCode(), 0);
    for (const char* name : {"Equ1.dat", "Equ5.dat"})
        EXPECT_TRUE(QFile::exists(data(name))) << name;
    QSettings stored(QString::fromStdString(m_dir.File("config/quantrel/quantrel.ini")),
                     QSettings::IniFormat);
    EXPECT_EQ(stored.value(QStringLiteral("Mem/MemNum")).toString(), "7");
    EXPECT_TRUE(stored.contains(QStringLiteral("Conv/Width"))) << "every value is written";
}

TEST_F(ProgramTest, ASignalEndsAndStoresAlsoWhileAStartUpBoxIsOpen) {
    // A calculation over the equation limit shows a box before the event loop runs.
    std::string text = "1\r\n";
    for (int i = 0; i < 600; ++i)
        text += "qeAdd\r\n1\r\n";
    m_dir.Write("data/Equ3.dat", text);
    const std::unique_ptr<QProcess> program = start();
    ASSERT_TRUE(program->waitForStarted(5000));
    ASSERT_TRUE(waitForLock());
    QTest::qWait(500); // the box is up by now; the test holds either way
    ::kill(static_cast<pid_t>(program->processId()), SIGTERM);
    ASSERT_TRUE(program->waitForFinished(5000)) << "the box does not hold the signal back";
    EXPECT_EQ(program->exitCode(), 0);
    QSettings stored(QString::fromStdString(m_dir.File("config/quantrel/quantrel.ini")),
                     QSettings::IniFormat);
    EXPECT_EQ(stored.value(QStringLiteral("Mem/MemNum")).toString(), "7");
    EXPECT_TRUE(stored.contains(QStringLiteral("Conv/Width"))) << "stored on the way out";
}

TEST_F(ProgramTest, ALockThatCannotBeTakenOverStillLetsTheProgramStart) {
    std::filesystem::create_directory(m_dir.Path() / "run" / "quantrel.lock");
    const std::unique_ptr<QProcess> program = start();
    ASSERT_TRUE(program->waitForStarted(5000));
    EXPECT_FALSE(program->waitForFinished(1500)) << "it runs rather than end in silence";
    ::kill(static_cast<pid_t>(program->processId()), SIGTERM);
    ASSERT_TRUE(program->waitForFinished(5000));
    EXPECT_EQ(program->exitCode(), 0);
    EXPECT_TRUE(QFile::exists(data("Equ1.dat")));
    EXPECT_TRUE(program->readAllStandardError().contains("starting anyway"));
}

/// Sends `number` to the program while it runs; never to pid 0, the whole group.
void signal(const QProcess& program, int number) {
    const qint64 pid = program.processId();
    if (program.state() == QProcess::Running && pid > 0)
        ::kill(static_cast<pid_t>(pid), number);
}

std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// Whether a stored file is whole: it loads as what it is, and nothing is cut off.
::testing::AssertionResult isWhole(const std::filesystem::path& path) {
    const std::string name = path.filename().string();
    const std::string bytes = readAll(path);
    if (name == "tape.dat") {
        const std::size_t end = bytes.find_last_not_of("\r\n");
        if (!rtf::IsRtf(bytes) || end == std::string::npos || bytes[end] != '}')
            return ::testing::AssertionFailure() << "tape.dat is cut off";
        const std::size_t lines = rtf::PlainLines(rtf::ReadRtf(bytes)).size();
        if (lines < 999)
            return ::testing::AssertionFailure() << "tape.dat holds " << lines << " lines";
        return ::testing::AssertionSuccess();
    }
    if (name == "quantrel.ini") {
        QSettings stored(QString::fromStdString(path.string()), QSettings::IniFormat);
        if (stored.status() != QSettings::NoError ||
            !stored.contains(QStringLiteral("Mem/MemNum")) ||
            !stored.contains(QStringLiteral("Conv/Width")) ||
            !stored.contains(QStringLiteral("Tape/Keep")))
            return ::testing::AssertionFailure() << "the settings are incomplete";
        return ::testing::AssertionSuccess();
    }
    TQuantrelEval engine;
    if (!engine.LoadFromFile(path.string()) || engine.EquationIdx() < 400)
        return ::testing::AssertionFailure() << name << " does not load whole";
    return ::testing::AssertionSuccess();
}

/// How many of `files` differ from `before`, each of them whole; `before` takes them.
int newWholeFiles(const std::vector<std::filesystem::path>& files,
                  std::map<std::filesystem::path, std::string>& before) {
    int changed = 0;
    for (const auto& file : files) {
        std::string now = readAll(file);
        if (now == before[file])
            continue;
        EXPECT_TRUE(isWhole(file)) << file;
        before[file] = std::move(now);
        ++changed;
    }
    return changed;
}

/// A day's state in `config` and `data`: five calculations of 450 numbers and a kept
/// tape of 999 lines. Returns the files the program stores.
std::vector<std::filesystem::path> dayOfState(const std::filesystem::path& config,
                                              const std::filesystem::path& data) {
    const std::filesystem::path ini = config / "quantrel" / "quantrel.ini";
    std::filesystem::create_directories(ini.parent_path());
    std::filesystem::create_directories(data);
    std::ofstream(ini) << "[Dir]\nSaveDest=" << data.string()
                       << "\n[Mem]\nMemNum=7\n[Tape]\nKeep=1\nKeepcount=999\n";
    {
        TCalculator window({QString::fromStdString(data.string()), NumberLocale::CommaPoint(),
                            QString::fromStdString(ini.string())});
        CalculatorLogic& logic = window.Logic();
        for (int calculation = 0; calculation < 5; ++calculation) {
            for (int number = 0; number < 450; ++number) {
                logic.RunKey(*ParseKeyName(std::to_string(number % 9 + 1)));
                logic.RunKey(*ParseKeyName(number + 1 < 450 ? "+" : "="));
            }
        }
        window.StoreAll();
    }
    std::vector<std::filesystem::path> files = {ini, data / "tape.dat"};
    for (int n = 1; n <= 5; ++n)
        files.push_back(data / ("Equ" + std::to_string(n) + ".dat"));
    return files;
}

TEST_F(ProgramTest, AKillAtAnyMomentLeavesEveryFileOldOrNewAndWhole) {
    const std::vector<std::filesystem::path> files =
        dayOfState(m_dir.Path() / "config", m_dir.Path() / "data");
    std::map<std::filesystem::path, std::string> before;
    for (const auto& file : files) {
        ASSERT_TRUE(isWhole(file)) << file;
        before[file] = readAll(file);
    }

    std::mt19937 random(20261210);
    std::uniform_int_distribution<int> delay(0, 30);
    int stored = 0;
    for (int run = 0; run < 50; ++run) {
        SCOPED_TRACE(run);
        // The last run's lock is stale; without it, its return tells that this run
        // is up. Its owner is dead, so removing it is what the next start does anyway.
        std::filesystem::remove(m_dir.Path() / "run" / "quantrel.lock");
        std::filesystem::remove(m_dir.Path() / "run" / "quantrel.socket");
        const std::unique_ptr<QProcess> program = start();
        ASSERT_TRUE(program->waitForStarted(5000));
        // A third of the kills land anywhere in the start-up, a third in the store
        // routine that SIGTERM starts, and a third let that routine finish, so that
        // the files move on however slow the machine is.
        const int phase = run % 3;
        if (phase == 0)
            QTest::qWait(delay(random) * 10);
        else
            ASSERT_TRUE(waitForLock());
        QTest::qWait(delay(random));
        signal(*program, SIGTERM);
        if (phase == 2)
            program->waitForFinished(5000);
        else
            QTest::qWait(delay(random));
        signal(*program, SIGKILL);
        if (program->state() != QProcess::NotRunning) {
            ASSERT_TRUE(program->waitForFinished(5000));
        }
        stored += newWholeFiles(files, before);
    }
    EXPECT_GT(stored, 0) << "some runs got as far as storing";
}

TEST_F(ProgramTest, ASignalAtOnceAfterTheStartStoresTheWholeTapeAndEveryCalculation) {
    // The signal waits for the event loop, so it ends the program as soon as its
    // window shows: whatever the start leaves for later must be stored by then.
    const std::filesystem::path data = m_dir.Path() / "data";
    const std::vector<std::filesystem::path> files = dayOfState(m_dir.Path() / "config", data);
    std::map<std::filesystem::path, std::string> before;
    for (const auto& file : files)
        before[file] = readAll(file);
    const std::vector<std::string> tape = rtf::PlainLines(rtf::ReadRtf(before[data / "tape.dat"]));
    ASSERT_GE(tape.size(), 999U);

    const std::unique_ptr<QProcess> program = start();
    ASSERT_TRUE(program->waitForStarted(5000));
    ASSERT_TRUE(waitForLock());
    signal(*program, SIGTERM);
    ASSERT_TRUE(program->waitForFinished(10000));
    EXPECT_EQ(program->exitCode(), 0);

    for (int n = 1; n <= 5; ++n) {
        const std::filesystem::path file = data / ("Equ" + std::to_string(n) + ".dat");
        EXPECT_EQ(readAll(file), before[file]) << file;
    }
    // The start separates the kept tape from the new one with a blank line and a dashed
    // one; the oldest two lines make room.
    const std::vector<std::string> kept = rtf::PlainLines(rtf::ReadRtf(readAll(data / "tape.dat")));
    ASSERT_EQ(kept.size(), tape.size());
    EXPECT_TRUE(std::equal(tape.begin() + 2, tape.end(), kept.begin()));
    EXPECT_EQ(kept[kept.size() - 2].find_first_not_of(' '), std::string::npos);
    EXPECT_EQ(kept.back().find_first_not_of('-'), std::string::npos) << kept.back();
}

/// Fills the file system of `folder` until `room` bytes are left; the filler's path.
std::filesystem::path fillUpTo(const std::filesystem::path& folder, std::uint64_t room) {
    const std::filesystem::path filler = folder / "filler";
    struct statvfs space = {};
    if (::statvfs(folder.c_str(), &space) != 0)
        return filler;
    const std::uint64_t available = std::uint64_t{space.f_bavail} * space.f_frsize;
    std::ofstream out(filler, std::ios::binary);
    const std::string block(4096, '\0');
    for (std::uint64_t written = 0; written + room < available && out; written += block.size())
        out.write(block.data(), static_cast<std::streamsize>(block.size()));
    return filler;
}

TEST_F(ProgramTest, AFullDiskLeavesEveryFileOldOrNewAndWhole) {
    // A small file system of the test's own, filled to several levels.
    const std::filesystem::path small = m_dir.Path() / "small";
    std::filesystem::create_directories(small);
    if (::geteuid() != 0 || ::mount("tmpfs", small.c_str(), "tmpfs", 0, "size=4m") != 0)
        GTEST_SKIP() << "mounting a small tmpfs needs root on a machine that allows it";
    struct Unmount {
        std::filesystem::path path;
        ~Unmount() { ::umount2(path.c_str(), MNT_DETACH); }
    } unmount{small};
    const std::vector<std::filesystem::path> files = dayOfState(small / "config", small / "data");
    std::map<std::filesystem::path, std::string> before;
    for (const auto& file : files) {
        ASSERT_TRUE(isWhole(file)) << file;
        before[file] = readAll(file);
    }

    int stored = 0;
    for (const std::uint64_t room : {0, 4096, 8192, 12288, 20480, 40960, 81920, 163840, 1048576}) {
        SCOPED_TRACE(room);
        std::filesystem::remove(m_dir.Path() / "run" / "quantrel.lock");
        const std::filesystem::path filler = fillUpTo(small, room);
        const std::unique_ptr<QProcess> program = start((small / "config").string());
        ASSERT_TRUE(program->waitForStarted(5000));
        ASSERT_TRUE(waitForLock());
        signal(*program, SIGTERM);
        ASSERT_TRUE(program->waitForFinished(10000));
        EXPECT_EQ(program->exitCode(), 0);
        const QByteArray said = program->readAllStandardError();
        std::filesystem::remove(filler);
        if (room == 0) {
            EXPECT_TRUE(said.contains("could not")) << "the failure is told";
        }
        stored += newWholeFiles(files, before);
    }
    EXPECT_GT(stored, 0) << "with room enough the files move on";
}

} // namespace
} // namespace quantrel::gui
