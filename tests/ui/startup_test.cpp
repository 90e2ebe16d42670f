// Start-up: the window on the sample folder, and every way loading can fail.
#include <QComboBox>
#include <QListWidget>
#include <QStringListModel>
#include <QTabWidget>
#include <QTest>

#include "archive/error.h"
#include "game/game_folder.h"
#include "support/window_driver.h"
#include "widgets/pickers.h"

using namespace orvel;
using namespace orvel::ui;
using namespace orvel::ui::test;

class StartupTest : public QObject {
    Q_OBJECT

private slots:
    void opensOnTheFirstScenarioWithEveryListFilled();
    void everyPickerMemberSharesItsArraysModel();
    void missingFileIsReportedInOrderAndNoWindowIsBuilt_data();
    void missingFileIsReportedInOrderAndNoWindowIsBuilt();
    void damagedArchiveShowsTheUnexpectedErrorBox();
    void gameFolderIsTheArgumentOrTheProgramFolder();
};

void StartupTest::opensOnTheFirstScenarioWithEveryListFilled() {
    EditorHarness editor;
    QVERIFY(editor.started());
    QVERIFY(editor.platform.messages.empty());
    // The caption, with the place of the platform's modified mark.
    QCOMPARE(editor.window().windowTitle(), QString::fromUtf8(kWindowCaption) + QStringLiteral("[*]"));
    QVERIFY(!editor.window().isWindowModified());
    QCOMPARE(editor.document().currentScenario(), 0);
    QCOMPARE(editor.Find<QComboBox>("cmbScenario")->count(), 6);

    auto* tabs = editor.Find<QTabWidget>("tabORVEL");
    QCOMPARE(tabs->count(), 4);
    QCOMPARE(tabs->tabText(2), QStringLiteral("未登場武将"));
    QCOMPARE(tabs->currentIndex(), 0);
    QCOMPARE(editor.Find<QTabWidget>("tabDetail")->count(), 5);
    QCOMPARE(editor.Find<QTabWidget>("tabDetail")->currentIndex(), 0);

    const int counts[] = {72, 214, 214, 74, 72, 72, 532, editor.tik().count(), 120, 250};
    for (int k = 0; k < kNameListCount; ++k) {
        QListWidget* list = editor.List(static_cast<NameList>(k));
        QCOMPARE(list->count(), counts[k]);
        QCOMPARE(list->currentRow(), 0);
        QCOMPARE(list->selectedItems().size(), 1);
        QCOMPARE(list->selectionMode(),
                 k == 3 ? QAbstractItemView::SingleSelection : QAbstractItemView::ExtendedSelection);
    }
    QCOMPARE(editor.List(NameList::kBushou)->item(0)->text().left(6), QStringLiteral("001 - "));
}

void StartupTest::everyPickerMemberSharesItsArraysModel() {
    EditorHarness editor;
    const struct {
        const char* array;
        int members;
        int items;
    } arrays[] = {{"cmbDaimyou", 8, 73}, {"cmbGundan", 4, 215}, {"cmbShiro", 13, 215}, {"cmbKuni", 1, 75},
                  {"cmbBushou", 7, 533}};
    for (const auto& array : arrays) {
        QAbstractItemModel* model = editor.Find<QComboBox>(QStringLiteral("%1_0").arg(array.array))->model();
        for (int i = 0; i < array.members; ++i) {
            auto* member = editor.Find<QComboBox>(QStringLiteral("%1_%2").arg(array.array).arg(i));
            QCOMPARE(member->model(), model);
            QCOMPARE(member->count(), array.items);
            QCOMPARE(member->itemText(0), QStringLiteral("000 - なし"));
        }
    }
}

void StartupTest::missingFileIsReportedInOrderAndNoWindowIsBuilt_data() {
    QTest::addColumn<QStringList>("missing");
    QTest::newRow("sndata") << QStringList{"sndata.n6p"};
    QTest::newRow("taiki") << QStringList{"taiki.n6p"};
    QTest::newRow("kamon2") << QStringList{"kamon2.n6p"};
    QTest::newRow("sndata and taiki: only the first") << QStringList{"sndata.n6p", "taiki.n6p"};
    QTest::newRow("taiki and kamon2: only the first") << QStringList{"taiki.n6p", "kamon2.n6p"};
}

void StartupTest::missingFileIsReportedInOrderAndNoWindowIsBuilt() {
    QFETCH(QStringList, missing);
    EditorHarness editor([&](const std::filesystem::path& folder) {
        for (const QString& name : missing) std::filesystem::remove(folder / name.toStdString());
    });
    QVERIFY(!editor.started());
    QCOMPARE(editor.platform.messages.size(), 1u);
    const FakePlatform::Message& message = editor.platform.messages.front();
    QCOMPARE(message.text, std::string("指定されたファイルは存在しません。"));
    QCOMPARE(message.title, std::string("入力エラー"));
    QVERIFY(message.kind == MessageKind::Exclamation);
    for (QWidget* widget : QApplication::topLevelWidgets()) QVERIFY(!widget->isVisible());
}

void StartupTest::damagedArchiveShowsTheUnexpectedErrorBox() {
    EditorHarness editor([](const std::filesystem::path& folder) {
        std::filesystem::resize_file(folder / kSndataFile, 40);
    });
    QVERIFY(!editor.started());
    QCOMPARE(editor.platform.messages.size(), 1u);
    const FakePlatform::Message& message = editor.platform.messages.front();
    QCOMPARE(message.title, std::string("予期せぬエラー"));
    QVERIFY(message.kind == MessageKind::Critical);
    QVERIFY(message.text.starts_with("予期せぬエラーが発生しました。\n"));
}

void StartupTest::gameFolderIsTheArgumentOrTheProgramFolder() {
    FakePlatform platform;
    platform.programFolder = "/opt/game";
    QCOMPARE(GameFolder({"orvel", "/home/user/天翔記"}, platform), std::filesystem::path("/home/user/天翔記"));
    QCOMPARE(GameFolder({"orvel"}, platform), std::filesystem::path("/opt/game"));
}

QTEST_MAIN(StartupTest)
#include "startup_test.moc"
