/*
 * Keeps typed preferences in a single SQLite table and serves them through two layers.
 * PreferenceStore owns one connection and four prepared statements that its methods reuse, each
 * time through a StatementUse that makes the statement ready for the next call. Its constructor
 * tries the file, then a fresh file if the first was damaged, and at last a database in memory.
 * PlayerPrefs puts one store for the whole process behind a mutex, opens it on first use and drops
 * it in Close.
 */
#include "engine/storage/Prefs.h"

#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <limits>
#include <mutex>
#include <optional>

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FileIO.h"

namespace engine {
namespace {

// The kind column keeps a float that happens to be whole from reading as an
// integer, and tells a NaN (stored by SQLite as NULL) from a missing value.
enum class Kind : int { Int = 0, Float = 1, String = 2 };

// WITHOUT ROWID: the key is the only index, so a lookup is one B-tree search.
constexpr const char* kSchema =
    "CREATE TABLE prefs (key BLOB PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID";

// Damaged makes the constructor move the file aside and start a new one. Failed leaves the file
// alone, since one that is locked or may not be opened can still be whole.
enum class OpenResult { Ok, Damaged, Failed };

// Extended codes carry the primary code in their low byte: 267 is 256 + 11 and reduces to 11,
// SQLITE_CORRUPT.
bool IsDamage(int code) {
  int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// The message belongs to the handle's latest call, so this has to run before Close or any further
// call on the handle. Without a handle, the general text for the code is used.
std::string Describe(sqlite3* handle, int code) {
  return std::string(handle ? sqlite3_errmsg(handle) : sqlite3_errstr(code)) + " (" + std::to_string(code) + ")";
}

// Resets a cached statement however the call using it ends.
struct StatementUse {
  explicit StatementUse(sqlite3_stmt* s) : statement(s) {}
  ~StatementUse() {
    // The reset ends the statement's read or write and allows the next bind. The bindings are
    // cleared as well, because BindBytes leaves pointers to the caller's bytes in them, and those
    // bytes may be gone after the call.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
  }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;
  sqlite3_stmt* statement;
};

// A null pointer would bind SQL NULL; an empty key must stay an empty blob.
bool BindBytes(sqlite3_stmt* statement, int index, std::string_view bytes) {
  // SQLite takes the length as an int here, so a larger size is refused rather than cut short by
  // the cast.
  if (bytes.size() > static_cast<size_t>(INT_MAX)) return false;
  // SQLITE_STATIC makes no copy, so the bytes must stay in place until the statement has been
  // stepped and reset.
  return sqlite3_bind_blob(statement, index, bytes.empty() ? "" : bytes.data(), static_cast<int>(bytes.size()),
                           SQLITE_STATIC) == SQLITE_OK;
}

// Makes a key fit for one log line: printable ASCII stays, other bytes become hex escapes, and the
// key is cut after 60 bytes. A newline, 0x0A, picks digits[0] and digits[10] and shows as \x0a.
std::string ShownKey(std::string_view key) {
  std::string shown;
  // Unsigned, so that bytes from 0x80 up do not turn negative and c >> 4 stays within 0 to 15.
  for (unsigned char c : key.substr(0, 60)) {
    if (c >= 0x20 && c < 0x7f) {
      shown += static_cast<char>(c);
    } else {
      static const char* digits = "0123456789abcdef";
      shown += "\\x";
      shown += digits[c >> 4];
      shown += digits[c & 15];
    }
  }
  return key.size() > 60 ? shown + "..." : shown;
}

}  // namespace

// Owns the connection and its statements; copying is off because two owners would free them twice.
// A null statement means that no database is open, and the code that uses one tests for that
// first.
struct PreferenceStore::Db {
  sqlite3* handle = nullptr;
  sqlite3_stmt* get = nullptr;
  sqlite3_stmt* set = nullptr;
  sqlite3_stmt* remove = nullptr;
  sqlite3_stmt* removeAll = nullptr;
  // Set by OpenInMemory before it tries, so it is true even when that attempt fails as well.
  bool memory = false;

  Db() = default;
  Db(const Db&) = delete;
  Db& operator=(const Db&) = delete;
  ~Db() { Close(); }

  void Close() {
    // Statements go before the connection, which can then close at once instead of lingering until
    // the last one is finalized. SQLite ignores a null statement and the pointers are cleared, so
    // Close may run more than once.
    for (sqlite3_stmt** statement : {&get, &set, &remove, &removeAll}) {
      sqlite3_finalize(*statement);
      *statement = nullptr;
    }
    if (handle) sqlite3_close_v2(handle);
    handle = nullptr;
  }

  // Runs a statement that returns at most one row of one text column.
  int QueryText(const char* sql, std::optional<std::string>& result) {
    // No row leaves the result empty and a NULL column gives an empty text. Both count as
    // SQLITE_OK, so a caller that cares has to look at the result.
    result.reset();
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(handle, sql, -1, &statement, nullptr);
    if (code != SQLITE_OK) return code;
    code = sqlite3_step(statement);
    if (code == SQLITE_ROW) {
      const unsigned char* text = sqlite3_column_text(statement, 0);
      // Copied now, since finalizing the statement frees the column's text.
      result = text ? reinterpret_cast<const char*>(text) : "";
      code = SQLITE_OK;
    } else if (code == SQLITE_DONE) {
      code = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    return code;
  }

  // Checks the table is ours: key, kind, value with the key as primary key.
  int CheckSchema(bool& matches, bool& empty) {
    std::optional<std::string> count;
    int code = QueryText("SELECT count(*) FROM sqlite_master", count);
    if (code != SQLITE_OK) return code;
    // A newly created file has no entries yet. It is reported as empty rather than as a mismatch,
    // and Open then creates the table.
    empty = count == "0";
    matches = false;
    if (empty) return SQLITE_OK;

    sqlite3_stmt* statement = nullptr;
    code = sqlite3_prepare_v2(handle, "SELECT name, pk FROM pragma_table_info('prefs') ORDER BY cid", -1,
                              &statement, nullptr);
    if (code != SQLITE_OK) return code;
    std::string columns;
    while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
      const unsigned char* name = sqlite3_column_text(statement, 0);
      columns += name ? reinterpret_cast<const char*>(name) : "";
      columns += ":" + std::to_string(sqlite3_column_int(statement, 1)) + ",";
    }
    sqlite3_finalize(statement);
    if (code != SQLITE_DONE) return code;
    // pk is 1 for the first column of the primary key and 0 for a column outside it, so the table
    // in kSchema gives exactly this text. If its columns change, this text must change too, or the
    // store's own files are taken for foreign ones. Without a prefs table there are no rows, and
    // the empty text does not match.
    matches = columns == "key:1,kind:0,value:0,";
    return SQLITE_OK;
  }

  // Each way out other than Ok goes through Close, so the same Db can be opened again. The
  // constructor relies on that for the fresh file and for the fallback to memory.
  OpenResult Open(const std::filesystem::path& file, std::string& problem) {
    int code = sqlite3_open_v2(file.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK) {
      // SQLite can hand back a handle even when opening fails; it holds the message and still has
      // to be closed.
      problem = Describe(handle, code);
      Close();
      return IsDamage(code) ? OpenResult::Damaged : OpenResult::Failed;
    }
    sqlite3_extended_result_codes(handle, 1);
    // Waits up to 2000 milliseconds for a lock held by another connection before a statement fails
    // as busy.
    sqlite3_busy_timeout(handle, 2000);

    auto failed = [&](int failure) {
      problem = Describe(handle, failure);
      Close();
      return IsDamage(failure) ? OpenResult::Damaged : OpenResult::Failed;
    };
    std::optional<std::string> answer;
    // Checked before anything is changed, so a file that is not ours is moved
    // aside byte for byte. The first statement is the first to read the file:
    // a file that is not a database shows itself here.
    if ((code = QueryText("PRAGMA quick_check", answer)) != SQLITE_OK) return failed(code);
    // The statement can succeed on a damaged file and describe the damage in its row, so the
    // answer itself is compared. Line breaks in it become spaces to keep the log entry on one
    // line.
    if (answer != "ok") {
      problem = "quick_check reports: " + answer.value_or("nothing");
      std::replace(problem.begin(), problem.end(), '\n', ' ');
      Close();
      return OpenResult::Damaged;
    }
    bool matches = false;
    bool empty = false;
    if ((code = CheckSchema(matches, empty)) != SQLITE_OK) return failed(code);
    if (!empty && !matches) {
      problem = "the file holds other tables than the preference store's";
      Close();
      return OpenResult::Damaged;
    }

    // One process owns the store for the whole run. Holding the lock saves the
    // six lock calls each commit would otherwise make, and keeps the WAL index
    // in memory instead of a shared -shm file.
    if ((code = QueryText("PRAGMA locking_mode=EXCLUSIVE", answer)) != SQLITE_OK) return failed(code);
    // The mode that SQLite answers is not compared. An in-memory database cannot use WAL and
    // answers "memory", still with SQLITE_OK, so the same steps serve both kinds.
    if ((code = QueryText("PRAGMA journal_mode=WAL", answer)) != SQLITE_OK) return failed(code);
    // NORMAL with WAL: a power cut may lose the last commits but never damages
    // the file, and a commit costs no flush, so many single writes stay fast.
    if ((code = QueryText("PRAGMA synchronous=NORMAL", answer)) != SQLITE_OK) return failed(code);
    if (empty && (code = sqlite3_exec(handle, kSchema, nullptr, nullptr, nullptr)) != SQLITE_OK) return failed(code);

    // Prepared last, because SQLite looks up the table while preparing and a new file has none
    // before the line above. The set statement both adds and replaces: a key that changes from a
    // text to a number keeps one row, with the new kind and value.
    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&get, "SELECT kind, value FROM prefs WHERE key = ?1"},
        {&set,
         "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
         "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
        {&remove, "DELETE FROM prefs WHERE key = ?1"},
        {&removeAll, "DELETE FROM prefs"},
    };
    for (auto [statement, sql] : statements) {
      code = sqlite3_prepare_v3(handle, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
      if (code != SQLITE_OK) return failed(code);
    }
    return OpenResult::Ok;
  }

  // If this fails too, the statements stay null: getters answer their defaults, and writes log an
  // error and return false.
  bool OpenInMemory() {
    std::string problem;
    memory = true;
    if (Open(":memory:", problem) == OpenResult::Ok) return true;
    Log::Error("cannot start an in-memory preference store: " + problem);
    return false;
  }

  // Reads the kind and leaves the statement on the value; nullopt when absent.
  std::optional<Kind> Find(StatementUse& use, std::string_view key) const {
    if (!get) return std::nullopt;
    if (!BindBytes(use.statement, 1, key)) return std::nullopt;
    int code = sqlite3_step(use.statement);
    // The number is cast unchecked. One outside the enum equals none of the kinds the getters ask
    // for, so they answer their defaults, while HasKey still finds the key.
    if (code == SQLITE_ROW) return static_cast<Kind>(sqlite3_column_int(use.statement, 0));
    // A missing key and a failed read both give nullopt; only the failure is logged.
    if (code != SQLITE_DONE) Log::Warning("cannot read the preference " + ShownKey(key) + ": " + Describe(handle, code));
    return std::nullopt;
  }

  // Steps a write; the message is built only when it failed.
  bool Run(sqlite3_stmt* statement, const char* what, const std::string_view* key) {
    // SQLITE_MISUSE only steers a null statement into the failure branch, where a fixed text
    // replaces the handle's message.
    int code = statement ? sqlite3_step(statement) : SQLITE_MISUSE;
    // Writes return no rows, so SQLITE_DONE is the one good result. No transaction is open around
    // them, so each write commits by itself.
    if (code == SQLITE_DONE) return true;
    Log::Error(std::string("cannot ") + what + (key ? " " + ShownKey(*key) : "") + ": " +
               (statement ? Describe(handle, code) : "the preference store is not open"));
    return false;
  }

  template <class BindValue>
  bool Set(std::string_view key, Kind kind, BindValue bindValue) {
    // bindValue fills ?3 and returns a SQLite code. Kind and value go in with one statement, so a
    // row cannot hold the kind of one write and the value of another.
    if (!set) return Run(nullptr, "set the preference", &key);
    StatementUse use(set);
    if (!BindBytes(set, 1, key) || sqlite3_bind_int(set, 2, static_cast<int>(kind)) != SQLITE_OK ||
        bindValue(set) != SQLITE_OK) {
      Log::Error("cannot set the preference " + ShownKey(key) + ": " + Describe(handle, sqlite3_errcode(handle)));
      return false;
    }
    return Run(set, "set the preference", &key);
  }
};

PreferenceStore::PreferenceStore(std::filesystem::path file) : file_(std::move(file)), db_(std::make_unique<Db>()) {
  std::string problem;
  OpenResult result = db_->Open(file_, problem);
  // When the file cannot be moved, the result stays Damaged and the code below turns to memory,
  // leaving the file where it is.
  if (result == OpenResult::Damaged) {
    // The WAL companions go with it: a stale WAL beside a fresh database would be
    // replayed into it.
    if (const std::optional<std::filesystem::path> movedTo = MoveDamagedAside(file_, {"-wal", "-shm"})) {
      Log::Warning("the preference store " + file_.string() + " was damaged (" + problem + "); moved to " +
                   movedTo->string() + ", starting a fresh one");
      // A second failure overwrites problem, so the error below gives the reason for the fresh
      // file, not the old one.
      result = db_->Open(file_, problem);
    }
  }
  if (result != OpenResult::Ok) {
    Log::Error("cannot open the preference store " + file_.string() + " (" + problem +
               "); preferences last only for this run");
    db_->OpenInMemory();
  }
}

// Defaulted here, where Db is a complete type, so that its destructor can run and close the
// connection.
PreferenceStore::~PreferenceStore() = default;

bool PreferenceStore::inMemory() const { return db_->memory; }

int32_t PreferenceStore::GetInt(std::string_view key, int32_t defaultValue) const {
  if (!db_->get) return defaultValue;
  StatementUse use(db_->get);
  // An empty optional equals no kind, so one comparison covers a missing key, a failed read and a
  // value of another type. Nothing is converted: a stored float 2.0 gives the default.
  if (db_->Find(use, key) != Kind::Int || sqlite3_column_type(use.statement, 1) != SQLITE_INTEGER) return defaultValue;
  sqlite3_int64 value = sqlite3_column_int64(use.statement, 1);
  // SQLite integers have 64 bits: 3000000000 is above 2147483647 and gives the default instead of
  // a wrapped number.
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) return defaultValue;
  return static_cast<int32_t>(value);
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
  if (!db_->get) return defaultValue;
  StatementUse use(db_->get);
  if (db_->Find(use, key) != Kind::Float) return defaultValue;
  switch (sqlite3_column_type(use.statement, 1)) {
    case SQLITE_NULL:
      return std::numeric_limits<float>::quiet_NaN();
    case SQLITE_FLOAT:
    case SQLITE_INTEGER:
      // A double holds each finite float exactly, so widening in SetFloat and narrowing here give
      // back the same number.
      return static_cast<float>(sqlite3_column_double(use.statement, 1));
    default:
      return defaultValue;
  }
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
  if (!db_->get) return std::string(defaultValue);
  StatementUse use(db_->get);
  // Texts are stored as blobs, so their bytes come back unchanged, embedded zeros included.
  if (db_->Find(use, key) != Kind::String || sqlite3_column_type(use.statement, 1) != SQLITE_BLOB) {
    return std::string(defaultValue);
  }
  const void* bytes = sqlite3_column_blob(use.statement, 1);
  int size = sqlite3_column_bytes(use.statement, 1);
  // SQLite answers a null pointer for a blob of length zero, so a stored empty text reads as empty
  // and not as the default.
  return bytes ? std::string(static_cast<const char*>(bytes), static_cast<size_t>(size)) : std::string();
}

bool PreferenceStore::HasKey(std::string_view key) const {
  if (!db_->get) return false;
  StatementUse use(db_->get);
  return db_->Find(use, key).has_value();
}

bool PreferenceStore::SetInt(std::string_view key, int32_t value) {
  return db_->Set(key, Kind::Int, [value](sqlite3_stmt* s) { return sqlite3_bind_int64(s, 3, value); });
}

bool PreferenceStore::SetFloat(std::string_view key, float value) {
  return db_->Set(key, Kind::Float, [value](sqlite3_stmt* s) { return sqlite3_bind_double(s, 3, value); });
}

bool PreferenceStore::SetString(std::string_view key, std::string_view value) {
  // BindBytes answers only yes or no, so its refusal is turned into a code that Set can compare
  // with SQLITE_OK.
  return db_->Set(key, Kind::String, [value](sqlite3_stmt* s) { return BindBytes(s, 3, value) ? SQLITE_OK : SQLITE_TOOBIG; });
}

// Deleting a key that is not there succeeds: the statement matches no row and still ends in
// SQLITE_DONE.
bool PreferenceStore::DeleteKey(std::string_view key) {
  if (!db_->remove) return db_->Run(nullptr, "delete the preference", &key);
  StatementUse use(db_->remove);
  if (!BindBytes(db_->remove, 1, key)) return false;
  return db_->Run(db_->remove, "delete the preference", &key);
}

bool PreferenceStore::DeleteAll() {
  if (!db_->removeAll) return db_->Run(nullptr, "delete every preference", nullptr);
  StatementUse use(db_->removeAll);
  return db_->Run(db_->removeAll, "delete every preference", nullptr);
}

namespace {
// Guards the pointer and also the store's cached statements, which two threads would otherwise
// bind and step at the same time.
std::mutex prefsMutex;
std::unique_ptr<PreferenceStore> prefs;

// Needs prefsMutex held. The data folder is asked for only when the store is opened, so a changed
// path takes effect after Close.
PreferenceStore& Store() {
  if (!prefs) prefs = std::make_unique<PreferenceStore>(PersistentDataPath() / PlayerPrefs::kFileName);
  return *prefs;
}
}  // namespace

int32_t PlayerPrefs::GetInt(std::string_view key, int32_t defaultValue) {
  std::lock_guard lock(prefsMutex);
  return Store().GetInt(key, defaultValue);
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
  std::lock_guard lock(prefsMutex);
  return Store().GetFloat(key, defaultValue);
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  std::lock_guard lock(prefsMutex);
  return Store().GetString(key, defaultValue);
}

bool PlayerPrefs::HasKey(std::string_view key) {
  std::lock_guard lock(prefsMutex);
  return Store().HasKey(key);
}

// The store's answer is dropped here, so a failed write shows only in the log.
void PlayerPrefs::SetInt(std::string_view key, int32_t value) {
  std::lock_guard lock(prefsMutex);
  Store().SetInt(key, value);
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
  std::lock_guard lock(prefsMutex);
  Store().SetFloat(key, value);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  std::lock_guard lock(prefsMutex);
  Store().SetString(key, value);
}

void PlayerPrefs::DeleteKey(std::string_view key) {
  std::lock_guard lock(prefsMutex);
  Store().DeleteKey(key);
}

void PlayerPrefs::DeleteAll() {
  std::lock_guard lock(prefsMutex);
  Store().DeleteAll();
}

// Destroying the store closes its database, and the next call opens it anew. Values of a store
// that had fallen back to memory are lost.
void PlayerPrefs::Close() {
  std::lock_guard lock(prefsMutex);
  prefs.reset();
}

}  // namespace engine
