#include <atomic>

#include <sqlite3.h>

#include "LocalServer/Store/Database.h"
#include "Tests/LocalServer/ServerFixture.h"

namespace kro::Testing {
namespace {

constexpr int kWebFault = 9;

/// SQLite's allocator, which gives nothing while `out` is set, as an address space that is used up does. It is put in
/// place before the store opens, since SQLite takes an allocator only before it starts. Debian's SQLite has no
/// lookaside, so every allocation of a statement comes here.
struct ScarceMemory {
    static inline std::atomic<bool> out{false};
    static inline sqlite3_mem_methods plenty{};

    static void* allocate(int size) { return out ? nullptr : plenty.xMalloc(size); }
    static void* reallocate(void* block, int size) { return out ? nullptr : plenty.xRealloc(block, size); }
    static void release(void* block) { plenty.xFree(block); }
    static int sizeOf(void* block) { return plenty.xSize(block); }
    static int roundUp(int size) { return plenty.xRoundup(size); }
    static int start(void*) { return plenty.xInit(plenty.pAppData); }
    static void stop(void*) { plenty.xShutdown(plenty.pAppData); }

    static void install() {
        sqlite3_shutdown();
        sqlite3_config(SQLITE_CONFIG_GETMALLOC, &plenty);
        static sqlite3_mem_methods scarce{allocate, release, reallocate, sizeOf, roundUp, start, stop, nullptr};
        sqlite3_config(SQLITE_CONFIG_MALLOC, &scarce);
        sqlite3_initialize();
    }
    static void uninstall() {
        out = false;
        sqlite3_shutdown();
        sqlite3_config(SQLITE_CONFIG_MALLOC, &plenty);
        sqlite3_initialize();
    }
};

/// The files of SQLite, whose writes fail as on a full disk while `full` is set. It is the default while a test lives,
/// so that the server's store opens on it.
struct FullDisk {
    static inline std::atomic<bool> full{false};
    static inline sqlite3_vfs* disk = nullptr;
    static inline sqlite3_vfs shim{};
    static inline sqlite3_io_methods methods{};

    struct File {
        sqlite3_file base;
        sqlite3_file* real;
    };
    static sqlite3_file* real(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real; }

    static int open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        auto* shimmed = reinterpret_cast<File*>(file);
        shimmed->real = reinterpret_cast<sqlite3_file*>(shimmed + 1);
        const int result = disk->xOpen(disk, name, shimmed->real, flags, outFlags);
        shimmed->base.pMethods = shimmed->real->pMethods ? &methods : nullptr;
        return result;
    }
    static int write(sqlite3_file* file, const void* bytes, int count, sqlite3_int64 offset) {
        return full ? SQLITE_FULL : real(file)->pMethods->xWrite(real(file), bytes, count, offset);
    }

    static void install() {
        disk = sqlite3_vfs_find(nullptr);
        shim = *disk;
        shim.zName = "full-disk";
        shim.szOsFile = static_cast<int>(sizeof(File)) + disk->szOsFile;
        shim.xOpen = open;
        // Each passes the call on to the real file.
        methods.iVersion = 3;
        methods.xClose = [](sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); };
        methods.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
            return real(f)->pMethods->xRead(real(f), b, n, o);
        };
        methods.xWrite = write;
        methods.xTruncate = [](sqlite3_file* f, sqlite3_int64 n) { return real(f)->pMethods->xTruncate(real(f), n); };
        methods.xSync = [](sqlite3_file* f, int flags) { return real(f)->pMethods->xSync(real(f), flags); };
        methods.xFileSize = [](sqlite3_file* f, sqlite3_int64* n) { return real(f)->pMethods->xFileSize(real(f), n); };
        methods.xLock = [](sqlite3_file* f, int lock) { return real(f)->pMethods->xLock(real(f), lock); };
        methods.xUnlock = [](sqlite3_file* f, int lock) { return real(f)->pMethods->xUnlock(real(f), lock); };
        methods.xCheckReservedLock = [](sqlite3_file* f, int* held) {
            return real(f)->pMethods->xCheckReservedLock(real(f), held);
        };
        methods.xFileControl = [](sqlite3_file* f, int op, void* arg) {
            return real(f)->pMethods->xFileControl(real(f), op, arg);
        };
        methods.xSectorSize = [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); };
        methods.xDeviceCharacteristics = [](sqlite3_file* f) {
            return real(f)->pMethods->xDeviceCharacteristics(real(f));
        };
        methods.xShmMap = [](sqlite3_file* f, int page, int size, int extend, void volatile** map) {
            return real(f)->pMethods->xShmMap(real(f), page, size, extend, map);
        };
        methods.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
            return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
        };
        methods.xShmBarrier = [](sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); };
        methods.xShmUnmap = [](sqlite3_file* f, int remove) { return real(f)->pMethods->xShmUnmap(real(f), remove); };
        methods.xFetch = [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
            return real(f)->pMethods->xFetch(real(f), o, n, p);
        };
        methods.xUnfetch = [](sqlite3_file* f, sqlite3_int64 o, void* p) {
            return real(f)->pMethods->xUnfetch(real(f), o, p);
        };
        sqlite3_vfs_register(&shim, /*makeDflt=*/1);
    }
    static void uninstall() {
        full = false;
        sqlite3_vfs_unregister(&shim);
    }
};

/// SQLite's own means of failing, in place before the fixture's servers open the store and taken away after they end.
struct FailingSqlite {
    FailingSqlite() {
        ScarceMemory::install();
        FullDisk::install();
    }
    ~FailingSqlite() {
        FullDisk::uninstall();
        ScarceMemory::uninstall();
    }
};

class StoreFailure : public FailingSqlite, public ServerFixture {
protected:
    /// Whether a transaction is still open on the store, as the lock that it holds shows to another connection.
    bool isTransactionOpen() {
        sqlite3* connection = nullptr;
        EXPECT_EQ(sqlite3_open((folder.path() / "players.sqlite").c_str(), &connection), SQLITE_OK);
        const int result = sqlite3_exec(connection, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_close(connection);
        return result == SQLITE_BUSY;
    }

    /// The errors that the failures logged, which are expected.
    void forgiveErrors() {
        for (const std::string& line : log.takeWarnings())
            EXPECT_THAT(line, testing::HasSubstr("the player store failed")) << line;
    }
};

TEST_F(StoreFailure, ARollbackThatFailsIsEndedByTheNextRequest) {
    Player& bob = join("bob", [](PlayerEditor& edit) { edit.gold(0).gems(300); });

    // Memory runs out amid a new player's login, so that its transaction fails and so does its rollback.
    server->prepareNewPlayers([](PlayerEditor&) { ScarceMemory::out = true; });
    ProtocolClient ann(server->webUrl());
    EXPECT_EQ(ann.webLogin("ann").number("code"), kWebFault);
    ScarceMemory::out = false;
    server->prepareNewPlayers({});
    EXPECT_TRUE(isTransactionOpen()) << "the rollback did not fail";
    EXPECT_EQ(server->lastLogin(), bob.uid()) << "the failed login is remembered";

    // The next requests are served, other players' first.
    EXPECT_EQ(bob.ask(FrameType::HeartBeat).code(), 0);
    EXPECT_EQ(bob.buy(kGold, 1000), 0);
    const std::string uid = ann.logIn("ann").user_info().user_id();
    EXPECT_FALSE(isTransactionOpen());
    forgiveErrors();

    // What they were told they have is stored.
    startServers();
    ProtocolClient freshBob(server->webUrl());
    EXPECT_EQ(freshBob.logIn("bob").user_info().resources(kGold - 1).resource_amount(), 1000);
    ProtocolClient freshAnn(server->webUrl());
    EXPECT_EQ(freshAnn.logIn("ann").user_info().user_id(), uid);
}

TEST_F(StoreFailure, AFullDiskRefusesChangesWhileFullAndLosesNothingAcknowledged) {
    Player& ann = join("ann", [](PlayerEditor& edit) { edit.gold(0).gems(300); });
    ASSERT_EQ(ann.buy(kGold, 1000), 0);

    FullDisk::full = true;
    EXPECT_NE(ann.buy(kGold, 1000), 0);
    EXPECT_NE(ann.buy(kGold, 1000), 0);
    FullDisk::full = false;
    forgiveErrors();

    EXPECT_EQ(ann.amount(kGold), 1000);
    EXPECT_EQ(ann.buy(kGold, 1000), 0);
    EXPECT_EQ(ann.amount(kGold), 2000);
    startServers();
    ProtocolClient fresh(server->webUrl());
    EXPECT_EQ(fresh.logIn("ann").user_info().resources(kGold - 1).resource_amount(), 2000);
}

TEST_F(StoreFailure, AFailedTransactionLeavesTheServersMemoryAsTheStoreHasIt) {
    Player& ann = join("ann", [](PlayerEditor& edit) { edit.gems(0); });
    // Two shares are booked, and the reply to the second promises the gems of a third.
    ann.post("/shareresult", "read=false");
    ASSERT_EQ(ann.post("/shareresult", "read=false").number("gems"), 5);
    ASSERT_EQ(ann.amount(kGems), 5);

    // Logins in another language, which a full disk refuses, as many as a player's sessions, and the third share.
    FullDisk::full = true;
    ProtocolClient elsewhere(server->webUrl());
    for (int login = 0; login < 8; ++login)
        EXPECT_EQ(elsewhere.post("/login", ProtocolClient::loginForm("ann", "CN")).number("code"), kWebFault);
    EXPECT_EQ(ann.post("/shareresult", "read=false").number("code"), kWebFault);
    FullDisk::full = false;
    forgiveErrors();

    // The session that the game logged in with still holds, and the share is booked as promised when it comes again.
    ann.connect();
    EXPECT_EQ(ann.gameLogin().code(), 0);
    EXPECT_EQ(ann.post("/shareresult", "read=false").number("gems"), 0);
    EXPECT_EQ(ann.amount(kGems), 10);
}

TEST(StoreTransactions, OneBegunWithinAnotherIsRefusedAndTheOuterOneGoesOn) {
    // The transaction that a failed rollback leaves is ended by the next one, but not one that is still under way.
    TemporaryFolder folder;
    Server::Database database(folder.path() / "store.sqlite");
    Server::Database::Transaction outer(database);
    database.write("note", "a", "kept");
    EXPECT_THROW(Server::Database::Transaction inner(database), std::runtime_error);
    outer.commit();
    EXPECT_EQ(database.read("note", "a"), "kept");
}

}  // namespace
}  // namespace kro::Testing
