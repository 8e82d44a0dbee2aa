// A till process killed at random moments while storing: after each restart every sale is whole or absent.
#include "TillLoad.h"

#include <QRandomGenerator>

#include <csignal>
#include <cstdio>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// Starts the till, waits until it is attached and storing, lets it run for `ms` and kills it.
void runAndKill(const QString& path, int first, int ms)
{
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const QByteArray exe = QByteArrayLiteral(TV_STORE_TILL_PROCESS);
    const QByteArray file = path.toLocal8Bit();
    const QByteArray from = QByteArray::number(first);
    char* args[] = {const_cast<char*>(exe.constData()), const_cast<char*>(file.constData()), const_cast<char*>("1"),
        const_cast<char*>(from.constData()), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, exe.constData(), &actions, nullptr, args, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    char ready[8] = {};
    const ssize_t got = read(out[0], ready, sizeof ready - 1); // "listo": attached
    close(out[0]);
    EXPECT_GT(got, 0);
    usleep(useconds_t(ms) * 1000);
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status));
}

TEST(StoreKilled, EverySaleIsWholeOrAbsentAfterTheTillIsKilled)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("killed.fdb");
    createStoreDatabase(path)->detach();

    int stored = 0;
    for (int round = 0; round < 4; ++round) {
        runAndKill(path, round * 100000, 150 + int(QRandomGenerator::global()->bounded(600)));
        db::ConnectParams p;
        p.database = path;
        p.password = "masterkey";
        auto conn = db::Connection::attach(p);
        SCOPED_TRACE(testing::Message() << "round " << round);
        load::expectWhole(load::check(*conn, 6));
        db::Transaction t(*conn, db::LockWait::Wait);
        db::Query q(t, "select count(*) from FACTURAS");
        q.exec();
        ASSERT_TRUE(q.next());
        EXPECT_GE(q.value(0).toInt(), stored);
        stored = q.value(0).toInt();
        t.commit();
        conn->detach();
    }
    EXPECT_GT(stored, 0); // the till did store between the kills
}

} // namespace
