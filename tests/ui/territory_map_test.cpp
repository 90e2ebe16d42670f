// The territory map: markers at their places with the owner's crest or the
// corps' flag, drawn only on request; which markers a selection shows; what
// a click and a double click on a marker select.
#include <algorithm>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include "image/kamon.h"
#include "image/territory_map.h"
#include "map/marker_box.h"
#include "platform/qt_text.h"
#include "scenario/bit_fields.h"
#include "scenario/names.h"
#include "support/window_driver.h"
#include "widgets/control_names.h"
#include "widgets/list_helpers.h"

using namespace orvel;
using namespace orvel::ui;
using namespace orvel::ui::test;

namespace {

MarkerBox* Marker(const EditorHarness& editor, int castle) {
    return editor.Find<MarkerBox>(QControlName("picShiro", castle));
}

// Reveal turns tab pages but does not unhide a marker. QTest hands the event to the widget itself,
// so a marker hidden by the current selection can be clicked too.
void ClickMarker(const EditorHarness& editor, int castle, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    MarkerBox* marker = Marker(editor, castle);
    editor.Reveal(marker);
    QTest::mouseClick(marker, Qt::LeftButton, modifiers);
}

void ShowSubTab(const EditorHarness& editor, DetailTab tab) {
    auto* tabs = editor.Find<QTabWidget>("tabDetail");
    // Reveal turns only the tabs around tabDetail; its own page is set next. The page index counts
    // from kTabDaimyou, which is page 0.
    editor.Reveal(tabs);
    tabs->setCurrentIndex(tab - kTabDaimyou);
}

// isHidden reads the marker's own flag. isVisible would also be false while the map's tab page is
// in the background.
bool Shown(const EditorHarness& editor, int castle) { return !Marker(editor, castle)->isHidden(); }

std::vector<int> ShownMarkers(const EditorHarness& editor) {
    std::vector<int> shown;
    // Castles are visited in rising order, so the result can be compared directly with a sorted
    // list or with CastlesOf.
    for (int k = 1; k <= kShiroCount; ++k) {
        if (Shown(editor, k)) shown.push_back(k);
    }
    return shown;
}

// What the marker paints, as the screen gets it.
QImage Painted(const EditorHarness& editor, int castle) { return Marker(editor, castle)->grab().toImage(); }

// A marker showing `picture` from (0, 0), clipped to 11 × 11; blue without one.
bool PaintedAs(const QImage& painted, const N6Picture* picture) {
    for (int y = 0; y < kMarkerSizePixels; ++y) {
        for (int x = 0; x < kMarkerSizePixels; ++x) {
            const std::uint32_t expected = picture ? picture->at(x, y) : kMarkerBackground;
            // pixel() returns alpha in the top byte, while the expected colours have none: an
            // opaque 0xFF123456 is compared as 0x123456.
            if ((painted.pixel(x, y) & 0xFFFFFFu) != expected) return false;
        }
    }
    return true;
}

const N6Picture* SmallCrestOf(const EditorHarness& editor, int daimyou) {
    const std::optional<int> small = SmallKamonIndex(editor.scn().dmo(daimyou).kamon);
    // A crest without a small picture gives null, which PaintedAs takes to mean the plain
    // background.
    return small ? editor.document().session().gKamonSmall.Picture(*small) : nullptr;
}

const N6Picture* FlagOf(const EditorHarness& editor, int corps) {
    const int number = static_cast<int>(GetBits(editor.scn().gnd(corps).postNumber, gnd_bits::kNumber));
    // Flag numbers count from 1 and pictures from 0, so corps number 3 uses picture 2. The caller
    // must pass a corps whose number is 1 to 8.
    return editor.document().session().gGundanFlag.Picture(number - 1);
}

// The castles that belong to daimyo d.
std::vector<int> CastlesOf(const typSCN& scn, int daimyou) {
    std::vector<int> castles;
    for (int k = 1; k <= kShiroCount; ++k) {
        // An empty optional equals no number, so castles without an owner are left out.
        if (ShiroDaimyou(scn, k) == daimyou) castles.push_back(k);
    }
    return castles;
}

// A castle with an owner whose corps has a flag, and none when there is none.
int OwnedCastle(const typSCN& scn, int after = 0) {
    // The search starts one past `after`, so passing the last result steps to the next match:
    // after castle 4 it begins at 5. It throws when no further castle qualifies.
    for (int k = after + 1; k <= kShiroCount; ++k) {
        if (!ShiroDaimyou(scn, k)) continue;
        // Reached only for a castle with an owner, which is taken to have a corps, so the optional
        // is dereferenced without a test.
        const auto number = GetBits(scn.gnd(*ShiroGundan(scn, k)).postNumber, gnd_bits::kNumber);
        if (number >= 1 && number <= 8) return k;
    }
    throw std::runtime_error("the sample has no castle with a flag");
}

// The first castle whose province differs from castle k's.
int CastleInAnotherProvince(const typSCN& scn, int castle) {
    for (int k = 1; k <= kShiroCount; ++k) {
        // The range test skips castles whose province number is no valid record, since the callers
        // compare the result with entries of the province list.
        if (scn.sro(k).kuni != scn.sro(castle).kuni && scn.sro(k).kuni >= 1 && scn.sro(k).kuni <= kKuniCount) return k;
    }
    throw std::runtime_error("the sample has one province");
}

int CastleOfAnotherDaimyou(const typSCN& scn, int castle) {
    for (int k = 1; k <= kShiroCount; ++k) {
        // The first test is needed because an empty owner also differs from a real one; without it
        // a castle belonging to nobody could be returned.
        if (ShiroDaimyou(scn, k) && ShiroDaimyou(scn, k) != ShiroDaimyou(scn, castle)) return k;
    }
    throw std::runtime_error("the sample has one daimyo");
}

void UncheckViewAll(const EditorHarness& editor) {
    // Tick toggles the box, so it is pressed only when checked; a second call leaves it unchecked.
    if (editor.Find<QCheckBox>("chkViewAll")->isChecked()) editor.Tick("chkViewAll");
}

}  // namespace

// Qt Test runs each private slot as a test of its own. Each builds a new EditorHarness, so edits
// to the scenario or selection do not reach the next one. Castles and owners are mostly looked up
// in the sample instead of being fixed numbers, and the lookups throw if the sample has no
// suitable castle.
class TerritoryMapTest : public QObject {
    Q_OBJECT

private slots:
    void startShowsEveryMarkerInPlaceWithItsOwnersCrest();
    void flagViewShowsTheCorpsFlags();
    void markerKeepsItsPictureUntilTheMapIsRedrawn();
    void castleWithoutCorpsStaysBlueAndIsShownOnlyByCastleAndProvince();
    void crestWithoutSmallPictureLeavesTheMarkersBlue();
    void uncheckingViewAllWithNothingSelectedHidesEveryMarker();
    void listSelectionAndSubTabChoiceShowTheirMarkers();
    void ctrlClickAddsToTheSelectionButReplacesTheProvince();
    void shiftClickInDiplomacySelectsInTheSecondList();
    void clickOnACastleWithoutCorpsClearsTheSelection();
    void doubleClickShowsTheCastle();
    void renamedCastleGetsItsNameAsToolTip();
};

void TerritoryMapTest::startShowsEveryMarkerInPlaceWithItsOwnersCrest() {
    EditorHarness editor;
    QVERIFY(editor.Find<QCheckBox>("chkViewAll")->isChecked());
    QVERIFY(editor.Find<QRadioButton>("optViewMode_0")->isChecked());
    QCOMPARE(editor.Find<QRadioButton>("optViewMode_1")->text(), QStringLiteral("軍団"));
    const typSCN& scn = editor.scn();
    for (int k = 1; k <= kShiroCount; ++k) {
        MarkerBox* marker = Marker(editor, k);
        // The literal 11 states the marker size independently of kMarkerSizePixels, so a changed
        // constant would show up here.
        QCOMPARE(marker->geometry(), QRect(MarkerPixels(k).left, MarkerPixels(k).top, 11, 11));
        QVERIFY(Shown(editor, k));
        QCOMPARE(marker->toolTip(), ToQt(GFnc_GetShiroName(scn, k)));
        const std::optional<int> owner = ShiroDaimyou(scn, k);
        // Blue is expected in two cases: the castle has no owner, or its owner's crest has no
        // small picture.
        QVERIFY2(PaintedAs(Painted(editor, k), owner ? SmallCrestOf(editor, *owner) : nullptr),
                 qPrintable(QStringLiteral("castle %1").arg(k)));
    }
    for (int i = 1; i <= 8; ++i) QVERIFY(editor.Find<QWidget>(QControlName("picGundan", i))->isHidden());
}

void TerritoryMapTest::flagViewShowsTheCorpsFlags() {
    EditorHarness editor;
    // The radio button takes a real mouse click, so the page with the map has to be in front
    // first.
    editor.Reveal(editor.Find<QWidget>("fraMap"));
    QTest::mouseClick(editor.Find<QRadioButton>("optViewMode_1"), Qt::LeftButton);
    const typSCN& scn = editor.scn();
    for (int k = 1; k <= kShiroCount; ++k) {
        // Stays null, meaning blue, when the castle has no owner or its corps number is outside 1
        // to 8; FlagOf is then not called.
        const N6Picture* flag = nullptr;
        if (ShiroDaimyou(scn, k)) {
            const auto number = GetBits(scn.gnd(*ShiroGundan(scn, k)).postNumber, gnd_bits::kNumber);
            if (number >= 1 && number <= 8) flag = FlagOf(editor, *ShiroGundan(scn, k));
        }
        QVERIFY2(PaintedAs(Painted(editor, k), flag), qPrintable(QStringLiteral("castle %1").arg(k)));
    }
}

// A castle given to a corps with another flag keeps its old marker until
// "再表示"; then it shows the new corps' flag.
void TerritoryMapTest::markerKeepsItsPictureUntilTheMapIsRedrawn() {
    EditorHarness editor;
    const typSCN& scn = editor.scn();
    const int castle = OwnedCastle(scn);
    const int oldCorps = *ShiroGundan(scn, castle);
    int newCorps = 0;
    // Goes through the castles with flags until one belongs to a corps with another flag than the
    // first castle's corps.
    for (int k = OwnedCastle(scn); k <= kShiroCount && !newCorps; k = OwnedCastle(scn, k)) {
        const int corps = *ShiroGundan(scn, k);
        // The low four bits are compared, not the corps themselves: postNumber values 0x13 and
        // 0x23 both give 3. Two such corps share a flag, and the marker would look the same before
        // and after the redraw.
        if ((scn.gnd(corps).postNumber & 0x0F) != (scn.gnd(oldCorps).postNumber & 0x0F)) newCorps = corps;
    }
    QVERIFY(newCorps != 0);
    editor.Reveal(editor.Find<QWidget>("fraMap"));
    QTest::mouseClick(editor.Find<QRadioButton>("optViewMode_1"), Qt::LeftButton);
    // The picture is kept for comparison after the edit, and checked against the old flag so that
    // the comparison starts from a known state.
    const QImage before = Painted(editor, castle);
    QVERIFY(PaintedAs(before, FlagOf(editor, oldCorps)));

    // List rows count from 0 and records from 1, so castle 7 is row 6.
    editor.ClickRow(NameList::kShiro, castle - 1);
    // Entry 0 of this box stands for no corps, so the position of a corps equals its number.
    editor.Choose("cmbGundan_1", newCorps);
    // The scenario has to hold the new corps already; otherwise an unchanged marker would prove
    // nothing.
    QCOMPARE(int(editor.scn().sro(castle).gundan), newCorps);
    QCOMPARE(Painted(editor, castle), before);

    editor.Press("btnMapRefresh");
    QVERIFY(PaintedAs(Painted(editor, castle), FlagOf(editor, newCorps)));
    QTest::mouseClick(editor.Find<QRadioButton>("optViewMode_0"), Qt::LeftButton);
    // A castle's owner follows from its corps, so the expected crest is that of the new corps'
    // daimyo.
    QVERIFY(PaintedAs(Painted(editor, castle), SmallCrestOf(editor, int(scn.gnd(newCorps).daimyou))));
}

void TerritoryMapTest::castleWithoutCorpsStaysBlueAndIsShownOnlyByCastleAndProvince() {
    EditorHarness editor;
    const int castle = OwnedCastle(editor.scn());
    // Owner and corps are read before the castle loses its corps, because both lookups depend on
    // it. They are needed below to select the former owner and corps.
    const int owner = *ShiroDaimyou(editor.scn(), castle);
    const int corps = *ShiroGundan(editor.scn(), castle);
    editor.ClickRow(NameList::kShiro, castle - 1);
    // Entry 0 stores kNone16 as the castle's corps.
    editor.Choose("cmbGundan_1", 0);
    QCOMPARE(editor.scn().sro(castle).gundan, kNone16);
    editor.Press("btnMapRefresh");
    // Checked in the crest view here and in the flag view after the next click, since the two
    // choose their pictures differently.
    QVERIFY(PaintedAs(Painted(editor, castle), nullptr));
    QTest::mouseClick(editor.Find<QRadioButton>("optViewMode_1"), Qt::LeftButton);
    QVERIFY(PaintedAs(Painted(editor, castle), nullptr));
    QVERIFY(Shown(editor, castle));  // "全"

    UncheckViewAll(editor);
    QVERIFY(Shown(editor, castle));  // the castle sub-tab shows its selection
    ShowSubTab(editor, kTabKuni);
    // The province is stored with the castle itself, so it still leads to the marker when the
    // corps is gone.
    editor.ClickRow(NameList::kKuni, editor.scn().sro(castle).kuni - 1);
    QVERIFY(Shown(editor, castle));
    ShowSubTab(editor, kTabDaimyou);
    // From here on the former owner and the former corps are selected. Each reaches its castles
    // through the corps, so this castle must not appear.
    editor.ClickRow(NameList::kDaimyou, owner - 1);
    QVERIFY(!Shown(editor, castle));
    ShowSubTab(editor, kTabGundan);
    editor.ClickRow(NameList::kGundan, corps - 1);
    QVERIFY(!Shown(editor, castle));
    ShowSubTab(editor, kTabGaikou);
    editor.ClickRow(NameList::kGaikouFirst, owner - 1);
    QVERIFY(!Shown(editor, castle));
}

// Crest numbers 160..177 have no small crest: their castles stay blue.
void TerritoryMapTest::crestWithoutSmallPictureLeavesTheMarkersBlue() {
    EditorHarness editor;
    const int owner = *ShiroDaimyou(editor.scn(), OwnedCastle(editor.scn()));
    // Selecting the owner makes the crest box below edit that daimyo's record.
    editor.ClickRow(NameList::kDaimyou, owner - 1);
    editor.ClearBox("txtDataDaimyou_2");
    editor.TypeKeys("txtDataDaimyou_2", "165");
    // Confirms that the typed keys reached the record; no Enter or change of focus is needed.
    QCOMPARE(int(editor.scn().dmo(owner).kamon), 165);
    editor.Press("btnMapRefresh");
    const std::vector<int> castles = CastlesOf(editor.scn(), owner);
    // Without this check the loop would pass without testing a single marker if the daimyo had no
    // castles.
    QVERIFY(!castles.empty());
    for (int k : castles) QVERIFY(PaintedAs(Painted(editor, k), nullptr));
}

void TerritoryMapTest::uncheckingViewAllWithNothingSelectedHidesEveryMarker() {
    EditorHarness editor;
    editor.ClickRow(NameList::kDaimyou, 0, Qt::ControlModifier);  // deselects the one selected daimyo
    QVERIFY(SelectedRecords(editor.List(NameList::kDaimyou)).empty());
    // An empty selection alone hides nothing while the view-all box is checked; only the tick
    // below lets the selection decide.
    QCOMPARE(ShownMarkers(editor).size(), std::size_t(kShiroCount));
    editor.Tick("chkViewAll");
    QVERIFY(!editor.Find<QCheckBox>("chkViewAll")->isChecked());
    QVERIFY(ShownMarkers(editor).empty());
    editor.Tick("chkViewAll");
    QCOMPARE(ShownMarkers(editor).size(), std::size_t(kShiroCount));
}

void TerritoryMapTest::listSelectionAndSubTabChoiceShowTheirMarkers() {
    EditorHarness editor;
    const typSCN& scn = editor.scn();
    const int first = OwnedCastle(scn);
    // Owned by someone else than the first castle, so a and b differ and the Ctrl+click adds a
    // second daimyo instead of deselecting the first.
    const int second = CastleOfAnotherDaimyou(scn, first);
    const int a = *ShiroDaimyou(scn, first);
    const int b = *ShiroDaimyou(scn, second);
    UncheckViewAll(editor);
    editor.ClickRow(NameList::kDaimyou, a - 1);
    QCOMPARE(ShownMarkers(editor), CastlesOf(scn, a));
    editor.ClickRow(NameList::kDaimyou, b - 1, Qt::ControlModifier);
    std::vector<int> both = CastlesOf(scn, a);
    for (int k : CastlesOf(scn, b)) both.push_back(k);
    // Each list is sorted but their concatenation need not be: {2, 9} followed by {4} has to
    // become {2, 4, 9} to match ShownMarkers.
    std::sort(both.begin(), both.end());
    QCOMPARE(ShownMarkers(editor), both);

    // The castle sub-tab shows its own list's selection (castle 1 after the refresh).
    ShowSubTab(editor, kTabShiro);
    QCOMPARE(ShownMarkers(editor), std::vector<int>{1});
    // Shift extends the selection from row 0, the selected castle 1, to row 4, which gives castles
    // 1 to 5.
    editor.ClickRow(NameList::kShiro, 4, Qt::ShiftModifier);
    QCOMPARE(ShownMarkers(editor), (std::vector<int>{1, 2, 3, 4, 5}));
    ShowSubTab(editor, kTabDaimyou);
    // The daimyo list kept its two entries while the castle sub-tab was in front, so the same
    // markers return without a new click.
    QCOMPARE(ShownMarkers(editor), both);

    // With "全" checked a sub-tab change leaves every marker shown.
    editor.Tick("chkViewAll");
    ShowSubTab(editor, kTabShiro);
    QCOMPARE(ShownMarkers(editor).size(), std::size_t(kShiroCount));
}

// The province list holds one selection: Ctrl makes no difference there;
// in the daimyo list it adds to the selection.
void TerritoryMapTest::ctrlClickAddsToTheSelectionButReplacesTheProvince() {
    EditorHarness editor;
    const typSCN& scn = editor.scn();
    const int first = OwnedCastle(scn);
    const int other = CastleInAnotherProvince(scn, first);
    UncheckViewAll(editor);
    // The sub-tab in front decides which list a marker click acts on, so it is chosen before the
    // clicks.
    ShowSubTab(editor, kTabKuni);
    ClickMarker(editor, first);
    ClickMarker(editor, other, Qt::ControlModifier);
    const int province = scn.sro(other).kuni;
    QCOMPARE(SelectedRecords(editor.List(NameList::kKuni)), std::vector<int>{province});
    QCOMPARE(FocusedRecord(editor.List(NameList::kKuni)), std::optional<int>(province));
    // Tests both directions at once: markers of the province are shown and the rest are hidden,
    // including the first castle clicked.
    for (int k = 1; k <= kShiroCount; ++k) QCOMPARE(Shown(editor, k), int(scn.sro(k).kuni) == province);

    const int second = CastleOfAnotherDaimyou(scn, first);
    ShowSubTab(editor, kTabDaimyou);
    ClickMarker(editor, first);
    ClickMarker(editor, second, Qt::ControlModifier);
    const int a = *ShiroDaimyou(scn, first);
    const int b = *ShiroDaimyou(scn, second);
    // SelectedRecords follows list order, not click order, hence the smaller number first.
    QCOMPARE(SelectedRecords(editor.List(NameList::kDaimyou)), (std::vector<int>{std::min(a, b), std::max(a, b)}));
    // The daimyo shown is the one last selected.
    QCOMPARE(editor.Find<QLineEdit>("txtDataDaimyou_2")->text(), QString::number(scn.dmo(b).kamon));
    QVERIFY(Shown(editor, first) && Shown(editor, second));
    // Ctrl+click on a selected owner keeps the selection and shows that daimyo again.
    ClickMarker(editor, first, Qt::ControlModifier);
    QCOMPARE(SelectedRecords(editor.List(NameList::kDaimyou)).size(), std::size_t{2});
    QCOMPARE(FocusedRecord(editor.List(NameList::kDaimyou)), std::optional<int>(a));
    QCOMPARE(editor.Find<QLineEdit>("txtDataDaimyou_2")->text(), QString::number(scn.dmo(a).kamon));
    // In the castle sub-tab the castle itself is added.
    ShowSubTab(editor, kTabShiro);
    // The plain click replaces whatever the castle list had selected, so exactly two castles are
    // expected after the Ctrl+click.
    ClickMarker(editor, first);
    ClickMarker(editor, other, Qt::ControlModifier);
    QCOMPARE(SelectedRecords(editor.List(NameList::kShiro)), (std::vector<int>{std::min(first, other), std::max(first, other)}));
}

void TerritoryMapTest::shiftClickInDiplomacySelectsInTheSecondList() {
    EditorHarness editor;
    const typSCN& scn = editor.scn();
    const int first = OwnedCastle(scn);
    const int second = CastleOfAnotherDaimyou(scn, first);
    const int a = *ShiroDaimyou(scn, first);
    const int b = *ShiroDaimyou(scn, second);
    // Diplomacy has two daimyo lists: a plain click selects in the first and a click with Shift in
    // the second.
    ShowSubTab(editor, kTabGaikou);
    ClickMarker(editor, first);
    QCOMPARE(SelectedRecords(editor.List(NameList::kGaikouFirst)), std::vector<int>{a});
    ClickMarker(editor, second, Qt::ShiftModifier);
    QCOMPARE(SelectedRecords(editor.List(NameList::kGaikouSecond)), std::vector<int>{b});
    // The Shift+click must leave the first list as it was.
    QCOMPARE(SelectedRecords(editor.List(NameList::kGaikouFirst)), std::vector<int>{a});
    // Shift with Ctrl adds to the second list.
    ClickMarker(editor, first, Qt::ShiftModifier | Qt::ControlModifier);
    QCOMPARE(SelectedRecords(editor.List(NameList::kGaikouSecond)), (std::vector<int>{std::min(a, b), std::max(a, b)}));
}

void TerritoryMapTest::clickOnACastleWithoutCorpsClearsTheSelection() {
    EditorHarness editor;
    const int castle = OwnedCastle(editor.scn());
    editor.ClickRow(NameList::kShiro, castle - 1);
    // Leaves the castle without a corps and so without an owner. Its marker can still be clicked,
    // as the view-all box stays checked.
    editor.Choose("cmbGundan_1", 0);
    for (DetailTab tab : {kTabDaimyou, kTabGundan}) {
        const NameList list = tab == kTabDaimyou ? NameList::kDaimyou : NameList::kGundan;
        ShowSubTab(editor, tab);
        // Row 2 is record 3, a known selection that the next two clicks either keep or clear.
        editor.ClickRow(list, 2);
        // Ctrl adds to a selection, and this castle has nothing to add, so record 3 stays. It is
        // tried before the plain click, which empties the list.
        ClickMarker(editor, castle, Qt::ControlModifier);
        QCOMPARE(SelectedRecords(editor.List(list)), std::vector<int>{3});
        ClickMarker(editor, castle);
        QVERIFY(SelectedRecords(editor.List(list)).empty());
    }
    // Checked after the last round, when the corps list has just been emptied.
    QVERIFY(!editor.Find<QPushButton>("btnClear_2")->isEnabled());
}

void TerritoryMapTest::doubleClickShowsTheCastle() {
    EditorHarness editor;
    const int castle = OwnedCastle(editor.scn());
    ShowSubTab(editor, kTabGundan);
    MarkerBox* marker = Marker(editor, castle);
    // The user's double click arrives as a full click followed by a double-click event, so both
    // are sent. The click acts on the corps list and the second event moves to the castle sub-tab.
    QTest::mouseClick(marker, Qt::LeftButton);
    QTest::mouseDClick(marker, Qt::LeftButton);
    // Page index of the castle sub-tab, counted from kTabDaimyou as in ShowSubTab.
    QCOMPARE(editor.Find<QTabWidget>("tabDetail")->currentIndex(), kTabShiro - kTabDaimyou);
    QCOMPARE(SelectedRecords(editor.List(NameList::kShiro)), std::vector<int>{castle});
    QCOMPARE(FocusedRecord(editor.List(NameList::kShiro)), std::optional<int>(castle));
    // The first press was a click in the corps sub-tab.
    QCOMPARE(SelectedRecords(editor.List(NameList::kGundan)), std::vector<int>{*ShiroGundan(editor.scn(), castle)});
}

void TerritoryMapTest::renamedCastleGetsItsNameAsToolTip() {
    EditorHarness editor;
    // Queued before the double click, because the input box opens and is answered during that
    // call; without an answer it would return an empty text, as a cancel does.
    editor.platform.AnswerNextInput("新城");
    // Row 6 is castle 7, whose name and marker are checked below.
    editor.DoubleClickRow(NameList::kShiro, 6);
    QCOMPARE(ToQt(GFnc_GetShiroName(editor.scn(), 7)), QStringLiteral("新城"));
    // The tool tip follows the new name at once, with no press of btnMapRefresh, unlike the
    // marker's picture.
    QCOMPARE(Marker(editor, 7)->toolTip(), QStringLiteral("新城"));
}

// Supplies main() with a QApplication and runs the slots. The moc output is included after it
// because the Q_OBJECT class is defined in a source file, not a header.
QTEST_MAIN(TerritoryMapTest)
#include "territory_map_test.moc"
