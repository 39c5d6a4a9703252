// The atomic writer against real faults of the system: a file-size limit (EFBIG), a full disk
// (a small tmpfs), a read-only disk, a folder without write rights, a folder that vanished, a
// target that is a folder, and a writer killed with SIGKILL in the middle of its work. Whatever
// happens, the target is the old file or the new one, byte for byte, and no temporary file stays.
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <random>

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "dokument/atomdatei.h"
#include "dokument/dokumentdatei.h"
#include "dokument/steuerungsmodell.h"
#include "engine/fkt.h"
#include "view/terme.h"

namespace {

QByteArray Lesen(const QString& pfad) {
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
}

void Ablegen(const QString& pfad, const QByteArray& inhalt) {
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(inhalt), inhalt.size());
}

// Files in the folder besides the given ones (a temporary file left behind shows here).
QStringList Uebrig(const QString& ordner) {
    QStringList namen = QDir(ordner).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    namen.sort();
    return namen;
}

// Runs `arbeit` in a child process and returns what it wrote to its pipe (the writer's message)
// with its exit code in front ("0:" ok, "1:" the write failed, "77:" the fault could not be made).
// Faults that change the whole process (a file-size limit, a mount, other user rights) stay in
// the child.
std::string ImKind(const std::function<int(std::string& meldung)>& arbeit) {
    int rohr[2];
    if (::pipe(rohr) != 0) return "pipe";
    const pid_t kind = ::fork();
    if (kind == 0) {
        ::close(rohr[0]);
        std::string meldung;
        const int code = arbeit(meldung);
        const std::string text = std::to_string(code) + ":" + meldung;
        [[maybe_unused]] const ssize_t n = ::write(rohr[1], text.data(), text.size());
        ::_exit(0);
    }
    ::close(rohr[1]);
    std::string text;
    char puffer[4096];
    ssize_t n;
    while ((n = ::read(rohr[0], puffer, sizeof puffer)) > 0) text.append(puffer, static_cast<size_t>(n));
    ::close(rohr[0]);
    int status = 0;
    ::waitpid(kind, &status, 0);
    return text;
}

int Schreiben(const QString& ziel, const QByteArray& daten, std::string& meldung) {
    QString fehler;
    const bool gut = AtomarSchreiben(ziel, daten, fehler);
    meldung = fehler.toStdString();
    return gut ? 0 : 1;
}

// Root passes every permission check; the child then gives up root for the user "nobody".
bool AlsNiemand() {
    if (::geteuid() != 0) return true;
    return ::setgroups(0, nullptr) == 0 && ::setgid(65534) == 0 && ::setuid(65534) == 0;
}

// A small tmpfs in a mount namespace of the child's own: no other process sees it, and it goes
// with the child. Needs the right to mount (root in CI); otherwise the child reports 77.
bool EigenesTmpfs(const QString& ordner, const char* optionen, unsigned long schalter = 0) {
    if (::unshare(CLONE_NEWNS) != 0) return false;
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
    return ::mount("tmpfs", QFile::encodeName(ordner).constData(), "tmpfs", schalter, optionen) == 0;
}

const QByteArray Alt = "[Alt]\r\nTerme=1\r\nx^2\t0101\r\n\r\n";

struct Atomdatei : ::testing::Test {
    QTemporaryDir tmp;
    QString ordner;
    QString ziel;
    void SetUp() override {
        // A folder every user may enter, for the child that runs as "nobody".
        ordner = tmp.filePath("lektionen");
        ASSERT_TRUE(QDir().mkpath(ordner));
        ::chmod(QFile::encodeName(tmp.path()).constData(), 0755);
        ziel = ordner + "/L.tgx";
        Ablegen(ziel, Alt);
    }
    void TearDown() override { ::chmod(QFile::encodeName(ordner).constData(), 0755); }
};

}  // namespace

TEST_F(Atomdatei, SchreibtNeuBehaeltRechteUndLaesstNichtsZurueck) {
    ::chmod(QFile::encodeName(ziel).constData(), 0640);
    QString fehler;
    ASSERT_TRUE(AtomarSchreiben(ziel, "neu", fehler)) << fehler.toStdString();
    EXPECT_EQ(Lesen(ziel), "neu");
    struct stat s {};
    ASSERT_EQ(::stat(QFile::encodeName(ziel).constData(), &s), 0);
    EXPECT_EQ(s.st_mode & 0777, 0640u);
    EXPECT_EQ(Uebrig(ordner), QStringList{"L.tgx"});
    // A link is followed: the file behind it changes, the link stays a link.
    ASSERT_TRUE(QFile::link(ziel, ordner + "/verweis.tgx"));
    ASSERT_TRUE(AtomarSchreiben(ordner + "/verweis.tgx", "über den Verweis", fehler));
    EXPECT_TRUE(QFileInfo(ordner + "/verweis.tgx").isSymLink());
    EXPECT_EQ(Lesen(ziel), "über den Verweis");
}

TEST_F(Atomdatei, DateigroessenGrenzeLaesstDieAlteDateiHeil) {
    // SIGXFSZ ignored: the write beyond the limit fails with EFBIG, as on a FAT stick at 4 GB.
    const QByteArray neu(64 * 1024, 'n');
    const std::string ergebnis = ImKind([&](std::string& meldung) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit grenze{16 * 1024, 16 * 1024};
        if (::setrlimit(RLIMIT_FSIZE, &grenze) != 0) return 77;
        return Schreiben(ziel, neu, meldung);
    });
    EXPECT_EQ(ergebnis,
              "1:Datei " + ziel.toStdString() + " kann nicht gespeichert werden: die Datei wird zu groß");
    EXPECT_EQ(Lesen(ziel), Alt);
    EXPECT_EQ(Uebrig(ordner), QStringList{"L.tgx"});
}

TEST_F(Atomdatei, ZielIstOrdnerOderOrdnerFehlt) {
    QString fehler;
    ASSERT_TRUE(QDir().mkdir(ordner + "/ordner.tgx"));
    EXPECT_FALSE(AtomarSchreiben(ordner + "/ordner.tgx", "x", fehler));
    EXPECT_EQ(fehler, "Datei " + ordner +
                          "/ordner.tgx kann nicht gespeichert werden: an dieser Stelle steht ein Ordner");
    EXPECT_TRUE(QFileInfo(ordner + "/ordner.tgx").isDir());

    // A folder that vanished (a stick pulled out while the dialog was open).
    const QString weg = tmp.filePath("weg");
    ASSERT_TRUE(QDir().mkdir(weg));
    ASSERT_TRUE(QDir(weg).removeRecursively());
    EXPECT_FALSE(AtomarSchreiben(weg + "/L.tgx", "x", fehler));
    EXPECT_EQ(fehler,
              "Datei " + weg + "/L.tgx kann nicht gespeichert werden: der Ordner ist nicht vorhanden");
    EXPECT_FALSE(QFileInfo::exists(weg));
}

TEST_F(Atomdatei, OrdnerOhneSchreibrechtUndSchreibgeschuetzteDatei) {
    // As "nobody" when the tests run as root: a read-only folder then refuses as it does for a user.
    // The file itself may be written; only the folder may not.
    ::chmod(QFile::encodeName(ziel).constData(), 0666);
    ::chmod(QFile::encodeName(ordner).constData(), 0555);
    std::string ergebnis = ImKind([&](std::string& meldung) {
        if (!AlsNiemand()) return 77;
        return Schreiben(ziel, "neu", meldung);
    });
    EXPECT_EQ(ergebnis, "1:Datei " + ziel.toStdString() +
                            " kann nicht gespeichert werden: keine Schreibrechte im Ordner");
    EXPECT_EQ(Lesen(ziel), Alt);

    // A file the owner made read-only in a folder anyone may write: not replaced either.
    ::chmod(QFile::encodeName(ordner).constData(), 0777);
    ::chmod(QFile::encodeName(ziel).constData(), 0444);
    if (::geteuid() != 0) {
        ASSERT_EQ(::access(QFile::encodeName(ziel).constData(), W_OK), -1);
    }
    ergebnis = ImKind([&](std::string& meldung) {
        if (!AlsNiemand()) return 77;
        return Schreiben(ziel, "neu", meldung);
    });
    EXPECT_EQ(ergebnis, "1:Datei " + ziel.toStdString() +
                            " kann nicht gespeichert werden: die Datei ist schreibgeschützt");
    EXPECT_EQ(Lesen(ziel), Alt);
    EXPECT_EQ(Uebrig(ordner), QStringList{"L.tgx"});
}

TEST_F(Atomdatei, VolleUndSchreibgeschuetzteDisk) {
    // A 64 KB disk that is full: the lesson on it stays as it was.
    std::string ergebnis = ImKind([&](std::string& meldung) {
        if (!EigenesTmpfs(ordner, "size=64k")) return 77;
        QFile alt(ziel);
        if (!alt.open(QIODevice::WriteOnly) || alt.write(Alt) != Alt.size()) return 78;
        alt.close();
        // Fill what is left.
        QFile fuell(ordner + "/fuellung");
        if (!fuell.open(QIODevice::WriteOnly)) return 78;
        const QByteArray block(4096, 'f');
        while (fuell.write(block) == block.size() && fuell.flush()) {
        }
        fuell.close();
        const int code = Schreiben(ziel, QByteArray(16 * 1024, 'n'), meldung);
        meldung += "|" + Lesen(ziel).toStdString() + "|" + Uebrig(ordner).join(",").toStdString();
        return code;
    });
    if (ergebnis.rfind("77:", 0) == 0) GTEST_SKIP() << "mount ist hier nicht erlaubt (braucht root)";
    EXPECT_EQ(ergebnis, "1:Datei " + ziel.toStdString() +
                            " kann nicht gespeichert werden: kein Platz auf dem Datenträger|" +
                            Alt.toStdString() + "|L.tgx,fuellung");

    // A disk mounted read-only (a stick with its write-protect switch on).
    ergebnis = ImKind([&](std::string& meldung) {
        if (!EigenesTmpfs(ordner, "size=64k", MS_RDONLY)) return 77;
        return Schreiben(ziel, "neu", meldung);
    });
    EXPECT_EQ(ergebnis, "1:Datei " + ziel.toStdString() +
                            " kann nicht gespeichert werden: der Datenträger ist schreibgeschützt");
    EXPECT_EQ(Lesen(ziel), Alt) << "the mount was the child's own";
}

TEST_F(Atomdatei, AbgeschossenerSchreiberHinterlaesstAltOderNeu) {
    // A writer that saves two versions in turn is killed at random moments; every time the file
    // is one of the versions, whole. Sizes differ, so that a partial file cannot pass.
    const QByteArray a(300 * 1024, 'a');
    const QByteArray b(200 * 1024 + 17, 'b');
    std::mt19937 zufall(4711);
    int getroffen = 0;
    for (int runde = 0; runde < 40; ++runde) {
        const pid_t kind = ::fork();
        if (kind == 0) {
            AtomarSynchronisieren(runde % 2 == 0);
            QString fehler;
            for (int i = 0;; ++i)
                if (!AtomarSchreiben(ziel, i % 2 == 0 ? a : b, fehler)) ::_exit(1);
        }
        ::usleep(std::uniform_int_distribution<useconds_t>(0, 20000)(zufall));
        ::kill(kind, SIGKILL);
        int status = 0;
        ::waitpid(kind, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer failed by itself";
        const QByteArray jetzt = Lesen(ziel);
        EXPECT_TRUE(jetzt == Alt || jetzt == a || jetzt == b)
            << "round " << runde << ": " << jetzt.size() << " bytes";
        if (jetzt != Alt) ++getroffen;
    }
    EXPECT_GT(getroffen, 0) << "no write finished before a kill";
}

TEST_F(Atomdatei, LektionSpeichernUnterGroessengrenzeBehaeltAlleAbschnitte) {
    // The lesson writer on top: a save that does not fit leaves every section of the file.
    const QByteArray lektion = "[Eins]\r\nTerme=1\r\nx\t0101\r\n\r\n[Zwei]\r\nTerme=1\r\nx^3\t0101\r\n\r\n";
    Ablegen(ziel, lektion);
    const std::string ergebnis = ImKind([&](std::string& meldung) {
        TFkt fkt;
        TTerme dok;
        TSteuerungsModell modell(dok, fkt);
        modell.Start();
        TDokumentDatei datei(modell);
        modell.Terme.termneu2(QString(40000, QLatin1Char('1')).prepend("x+"), 1);
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit grenze{4096, 4096};
        if (::setrlimit(RLIMIT_FSIZE, &grenze) != 0) return 77;
        const bool gut = datei.dateispeichern(ziel, "[Eins]");
        meldung = datei.Meldungen.join("\n").toStdString();
        return gut ? 0 : 1;
    });
    EXPECT_EQ(ergebnis,
              "1:Datei " + ziel.toStdString() + " kann nicht gespeichert werden: die Datei wird zu groß");
    EXPECT_EQ(Lesen(ziel), lektion);
    EXPECT_EQ(Uebrig(ordner), QStringList{"L.tgx"});
}
