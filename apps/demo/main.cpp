// The demo: the library's components on the orders of a generated database.
//   quil_demo [--db FILE] [--rows N] [--postgres URL] [--screenshot FILE]

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>
#include <QUrl>
#include <cstdio>

#include "DemoDatabase.h"

namespace {

const QString kConnection = QStringLiteral("demo");

struct Options {
  QString databaseFile;
  QString postgresUrl;
  QString screenshot;
  qint64 rows = -1;  // -1: keep an existing database, or make the default size
};

Options ParseOptions(const QApplication& app) {
  QCommandLineParser parser;
  parser.setApplicationDescription("QuilDB demo");
  parser.addHelpOption();
  parser.addOption({"db", "SQLite database file (made when missing).", "file", "demo.db"});
  parser.addOption({"rows", "Make the database anew with this many orders.", "n"});
  parser.addOption({"postgres", "Use a PostgreSQL server: postgresql://user:password@host:port/db", "url"});
  parser.addOption({"screenshot", "Render the main form offscreen into a PNG and quit.", "file"});
  parser.process(app);
  Options options;
  options.databaseFile = parser.value("db");
  options.postgresUrl = parser.value("postgres");
  options.screenshot = parser.value("screenshot");
  if (parser.isSet("rows")) options.rows = parser.value("rows").toLongLong();
  return options;
}

QSqlDatabase OpenDatabase(const Options& options) {
  QSqlDatabase db;
  if (options.postgresUrl.isEmpty()) {
    db = QSqlDatabase::addDatabase("QSQLITE", kConnection);
    db.setDatabaseName(options.databaseFile);
  } else {
    const QUrl url(options.postgresUrl);
    db = QSqlDatabase::addDatabase("QPSQL", kConnection);
    db.setHostName(url.host());
    db.setPort(url.port(5432));
    db.setUserName(url.userName());
    db.setPassword(url.password());
    db.setDatabaseName(url.path().mid(1));
  }
  if (!db.open()) throw std::runtime_error(db.lastError().text().toStdString());
  return db;
}

bool HasOrders(QSqlDatabase& db) { return db.tables().contains("orders"); }

qint64 CountRows(QSqlDatabase& db, const QString& table) {
  QSqlQuery query(db);
  return query.exec("SELECT COUNT(*) FROM " + table) && query.next() ? query.value(0).toLongLong() : 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const Options options = ParseOptions(app);
  try {
    QSqlDatabase db = OpenDatabase(options);
    if (options.rows >= 0 || !HasOrders(db)) {
      demo::GenerateOptions generate;
      if (options.rows >= 0) generate.orders = options.rows;
      std::fprintf(stderr, "demo: generating %lld orders...\n", static_cast<long long>(generate.orders));
      demo::GenerateDemoDatabase(kConnection, generate);
    }
    QMainWindow window;
    window.setWindowTitle("QuilDB Demo");
    // Until the grid paints, the form shows what the database holds.
    auto* label = new QLabel(&window);
    label->setAlignment(Qt::AlignCenter);
    label->setText(QStringLiteral("QuilDB demo\n\n%1 customers, %2 products, %3 orders, %4 order lines")
                       .arg(CountRows(db, "customers")).arg(CountRows(db, "products"))
                       .arg(CountRows(db, "orders")).arg(CountRows(db, "order_lines")));
    window.setCentralWidget(label);
    window.resize(1280, 800);
    window.show();
    if (!options.screenshot.isEmpty()) {
      QTimer::singleShot(0, &window, [&] {
        const bool saved = window.grab().save(options.screenshot, "PNG");
        app.exit(saved ? 0 : 1);
      });
    }
    return app.exec();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "demo: %s\n", error.what());
    return 1;
  }
}
