// The demo: the library's components on the orders of a generated database.
//   quil_demo [--db FILE] [--rows N] [--postgres URL] [--script FILE] [--screenshot FILE]
//             [--visual-style NAME] [--drawing-style NAME] [--fixed-style NAME] [--ppi N]
// DemoScript.h describes the steps a script replays.

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <cstdio>
#include <optional>
#include <utility>

#include "DemoDatabase.h"
#include "DemoScript.h"
#include "framework/controls/Application.h"
#include "framework/controls/Forms.h"
#include "framework/db/DataSource.h"
#include "framework/db/SqlConnection.h"
#include "framework/db/SqlTable.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/StyleServices.h"
#include "framework/rtl/TypInfo.h"
#include "grid/QuilDBGrids.h"

namespace {

const QString kConnection = QStringLiteral("demo");

struct Options {
  QString databaseFile;
  QString postgresUrl;
  QString screenshot;
  QString script;
  qint64 rows = -1;  // -1: keep an existing database, or make the default size
  QString style;         // a registered style name; empty: the desktop's
  QString drawingStyle;  // gdsClassic, gdsThemed or gdsGradient; empty: the grid's default
  QString fixedStyle;    // fsDefault ... fsMild; empty: the grid's default
  int ppi = 0;           // 0: the screen's
};

Options ParseOptions(const QApplication& app) {
  QCommandLineParser parser;
  parser.setApplicationDescription("QuilDB demo");
  parser.addHelpOption();
  parser.addOption({"db", "SQLite database file (made when missing).", "file", "demo.db"});
  parser.addOption({"rows", "Make the database anew with this many orders.", "n"});
  parser.addOption({"postgres", "Use a PostgreSQL server: postgresql://user:password@host:port/db", "url"});
  parser.addOption({"script", "Replay the keys and clicks of this file on the grid after start.", "file"});
  parser.addOption({"screenshot", "Render the main form offscreen into a PNG and quit.", "file"});
  parser.addOption({"visual-style", "Visual style: Windows (the desktop's), Quil Light or Quil Dark.", "name"});
  parser.addOption({"drawing-style", "Grid drawing style: gdsClassic, gdsThemed or gdsGradient.", "name"});
  parser.addOption({"fixed-style", "Face of the fixed cells: fsDefault, fsSoft, fsNice, fsFlat, fsGreat, fsGray, "
                                   "fsFine or fsMild.", "name"});
  parser.addOption({"ppi", "Pixels per inch to lay out for, such as 192 for 200%.", "n"});
  parser.process(app);
  Options options;
  options.databaseFile = parser.value("db");
  options.postgresUrl = parser.value("postgres");
  options.screenshot = parser.value("screenshot");
  options.script = parser.value("script");
  if (parser.isSet("rows")) options.rows = parser.value("rows").toLongLong();
  options.style = parser.value("visual-style");
  options.drawingStyle = parser.value("drawing-style");
  options.fixedStyle = parser.value("fixed-style");
  options.ppi = parser.value("ppi").toInt();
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

// The main form: the orders in the data grid, read through the SQL table data set.
class TDemoForm {
public:
  explicit TDemoForm(const Options& options) : form_(nullptr) {
    form_.SetCaption(QStringLiteral("QuilDB Demo"));
    form_.SetBounds(0, 0, 1280, 800);
    auto* connection = new quil::TSQLConnection(&form_);
    if (options.postgresUrl.isEmpty()) {
      connection->SetDatabaseName(options.databaseFile);
    } else {
      const QUrl url(options.postgresUrl);
      connection->SetDriverName(QStringLiteral("QPSQL"));
      connection->SetHostName(url.host());
      connection->SetPort(url.port(5432));
      connection->SetUserName(url.userName());
      connection->SetPassword(url.password());
      connection->SetDatabaseName(url.path().mid(1));
    }
    auto* orders = new quil::TSQLTable(&form_);
    orders->SetConnection(connection);
    orders->SetTableName(QStringLiteral("orders"));
    auto* source = new quil::TDataSource(&form_);
    source->SetDataSet(orders);
    grid_ = new quil::TQuilDBGrid(&form_);
    grid_->SetParent(&form_);
    grid_->SetAlign(quil::alClient);
    grid_->SetDataSource(source);
    ApplyLook(options);
    orders->Open();
    ArrangeColumns();
  }

  void Show() {
    form_.Show();
    form_.Handle()->activateWindow();
  }
  bool SaveScreenshot(const QString& file) { return form_.Handle()->grab().save(file, "PNG"); }
  quil::TQuilDBGrid& Grid() { return *grid_; }

private:
  void ApplyLook(const Options& options) {
    if (!options.style.isEmpty()) quil::TStyleManager::SetStyle(options.style);
    if (!options.drawingStyle.isEmpty())
      grid_->SetDrawingStyle(
          quil::TGridDrawingStyle(EnumValue(quil::TypeInfo(quil::TGridDrawingStyle{}), options.drawingStyle)));
    if (!options.fixedStyle.isEmpty())
      grid_->SetFixedStyle(quil::TFixedStyle(EnumValue(quil::TypeInfo(quil::TFixedStyle{}), options.fixedStyle)));
    if (options.ppi > 0) {
      // The form scales itself and its fonts as the framework does for a new resolution;
      // the grid's title fonts and indicator are scaled here until the grid scales them.
      quil::Screen->SetPixelsPerInchOverride(options.ppi);
      form_.ScaleBy(options.ppi, 96);
      for (quil::TFont* font : {grid_->Font(), grid_->TitleFont(), grid_->HeaderFont()})
        font->SetHeight(quil::MulDiv(font->Height(), options.ppi, 96));
      grid_->SetIndicatorWidth(quil::MulDiv(grid_->IndicatorWidth(), options.ppi, 96));
    }
  }

  static int EnumValue(const quil::TEnumTypeInfo& type, const QString& name) {
    const int value = quil::GetEnumValue(type, name);
    if (value < 0) throw std::runtime_error("unknown value: " + name.toStdString());
    return value;
  }

  // Bands over the titles: "Order" over the dates and the payment, each with a band of
  // its own below it; paid as a check box.
  void ArrangeColumns() {
    quil::TQuilDBGridColumns* columns = grid_->Columns();
    columns->SetState(quil::csCustomized);
    const std::pair<const char*, const char*> bands[] = {
        {"order_date", "Order|Dates"}, {"ship_date", "Order|Dates"}, {"status", "Order|Payment"},
        {"paid", "Order|Payment"},     {"amount", "Order|Payment"}};
    for (const auto& [field, header] : bands)
      if (quil::TQuilColumn* column = grid_->FindColumn(QString::fromLatin1(field)))
        column->Title()->SetHeader(QString::fromLatin1(header));
    if (quil::TQuilColumn* paid = grid_->FindColumn(QStringLiteral("paid"))) paid->SetCheckBox(true);
  }

  quil::TForm form_;
  quil::TQuilDBGrid* grid_ = nullptr;  // owned by form_
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const Options options = ParseOptions(app);
  try {
    // A script that does not parse stops the demo before the database work starts.
    std::optional<demo::Script> script;
    if (!options.script.isEmpty()) script = demo::LoadScript(options.script);
    {
      QSqlDatabase db = OpenDatabase(options);
      if (options.rows >= 0 || !HasOrders(db)) {
        demo::GenerateOptions generate;
        if (options.rows >= 0) generate.orders = options.rows;
        std::fprintf(stderr, "demo: generating %lld orders...\n", static_cast<long long>(generate.orders));
        demo::GenerateDemoDatabase(kConnection, generate);
      }
      db.close();
    }
    QSqlDatabase::removeDatabase(kConnection);
    TDemoForm form(options);
    form.Show();
    QTimer::singleShot(0, &app, [&] {
      try {
        if (script) demo::PlayScript(*script, form.Grid());
        if (!options.screenshot.isEmpty()) app.exit(form.SaveScreenshot(options.screenshot) ? 0 : 1);
      } catch (const std::exception& error) {
        std::fprintf(stderr, "demo: %s\n", error.what());
        app.exit(1);
      }
    });
    return app.exec();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "demo: %s\n", error.what());
    return 1;
  }
}
