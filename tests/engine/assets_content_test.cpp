/*
 * Feeds JSON assets, from fixture folders or from inline text, into a ContentDatabase and checks
 * what can be found, what is reported and what is written back. The small asset and node types
 * below give the reader plain fields, lists, sub-objects, typed references and graph ports to work
 * on, and MakeTypes registers them under the names used in the JSON. Inline tests add their texts
 * first and resolve references afterwards, since a reference may point to a file that comes later.
 * Problems are compared as exact text and in exact order, so a changed message or a changed pass
 * over the files shows up here.
 */
#include <gtest/gtest.h>

#include "engine/assets/audio_clip.h"
#include "engine/assets/content_database.h"
#include "engine/assets/sprite_sheet.h"
#include "engine/data/json_dump.h"
#include "engine/graph/node_graph.h"

using namespace Engine;
using namespace Engine::Graph;

namespace {

// Base of Path and Place, registered as a kind and not as a type that can be created. A reference
// to it takes either of them but no Item.
struct MapThing : DataAsset {};

// Lives inside a Path and has no file of its own. It is addressed by the GUID of the Path with the
// name of the stop in square brackets.
struct Stop : DataAssetOf<Stop> {
  std::string label;
  void Describe(Data::FieldVisitor& v) override { v.Field("label", label); }
};

// The second template argument is the base class, which makes a Path a MapThing. The stops are
// held by value, so pointers that the database gives out for them point into this vector.
struct Path : DataAssetOf<Path, MapThing> {
  std::vector<Stop> stops;
  void Describe(Data::FieldVisitor& v) override { v.Field("stops", stops); }
};

// Holds one reference of each sort: to its own type, to a sprite, to a sound, to a concrete type
// and to an abstract kind. The type of the reference decides which targets pass when references
// are resolved.
struct Place : DataAssetOf<Place, MapThing> {
  std::string _displayName;
  std::vector<AssetReferenceOf<Place>> exits;
  AtlasedSpriteReference icon;
  AssetReferenceOf<AudioClip> music;
  AssetReferenceOf<Path> road;
  AssetReferenceOf<MapThing> near;
  // The names given here are the keys of the JSON. A key that is not visited is reported as an
  // unknown field, and the field name becomes part of the path in a problem text.
  void Describe(Data::FieldVisitor& v) override {
    v.Field("_displayName", _displayName);
    v.Field("exits", exits);
    v.Field("icon", icon);
    v.Field("music", music);
    v.Field("road", road);
    v.Field("near", near);
  }
};

// Derives straight from the plain asset base, which makes it the wrong kind of target for
// references to Place and MapThing.
struct Item : DataAssetOf<Item> {
  std::string label;
  void Describe(Data::FieldVisitor& v) override { v.Field("label", label); }
};

struct NamedNode : Node {
  // Fills in a name only if the file gave none, so a node named in the JSON keeps its name.
  void Init() override {
    if (Name().empty()) SetName(DefaultName());
  }
  virtual std::string DefaultName() const = 0;
};

struct Constant : DataAssetOf<Constant, NamedNode> {
  float value = 0;
  void Describe(Data::FieldVisitor& v) override { Port(v, "value", value, OUTPUT); }
  // The port is ignored because the node has a single output.
  PortValue GetValue(const NodePort&) override { return value; }
  std::string DefaultName() const override { return "Constant"; }
};

// Has an int output, which the broken fixture can connect to the typed float input of Add to get
// the "takes only float, not int" problem.
struct Count : DataAssetOf<Count, NamedNode> {
  int32_t count = 0;
  void Describe(Data::FieldVisitor& v) override { Port(v, "count", count, OUTPUT); }
  std::string DefaultName() const override { return "Count"; }
};

struct Add : DataAssetOf<Add, NamedNode> {
  float a = 0, b = 0, result = 0;
  AssetReferenceOf<Place> place;
  void Describe(Data::FieldVisitor& v) override {
    Port(v, "a", a, TYPED_INPUT);
    Port(v, "b", b, SINGLE_INPUT);
    Port(v, "result", result, OUTPUT);
    v.Field("place", place);
  }
  // The sum is worked out from the inputs each time it is asked for; the field result serves to
  // declare the port and is not written.
  PortValue GetValue(const NodePort&) override { return GetInputValue<float>("a", a) + GetInputValue<float>("b", b); }
  std::string DefaultName() const override { return "Add"; }
};

struct SumGraph : DataAssetOf<SumGraph, NodeGraph> {};

// Returned by value. Tests that build a database keep the registry in a local declared before it,
// so that it outlives the database.
Data::TypeRegistry MakeTypes() {
  Data::TypeRegistry types;
  RegisterEngineAssetTypes(types);
  types.RegisterKind<MapThing>("MapThing");
  types.Register<Place>("Place");
  types.Register<Path>("Path");
  types.Register<Stop>("Stop");
  types.Register<Item>("Item");
  types.Register<SumGraph>("SumGraph");
  types.Register<Constant>("Constant");
  types.Register<Count>("Count");
  types.Register<Add>("Add");
  return types;
}

const std::string kFixtures = VARDUNE_FIXTURES;

}  // namespace

TEST(ContentDatabase, IndexesAssetsSubObjectsGraphsAndMedia) {
  Data::TypeRegistry types = MakeTypes();
  ContentDatabase db(types);
  // Loading a folder also resolves the references, so the lookups below can follow them at once.
  ASSERT_TRUE(db.LoadDirectory(kFixtures + "/content_basic"));
  EXPECT_TRUE(db.Problems().empty()) << ::testing::PrintToString(db.ProblemTexts());
  EXPECT_EQ(db.AssetCount(), 6u);  // game.json holds editor values, not an asset

  auto* harbour = db.Find<Place>(AssetReference("a0000000000000000000000000000001"));
  ASSERT_NE(harbour, nullptr);
  EXPECT_EQ(harbour->Name(), "Harbour");
  EXPECT_EQ(harbour->_displayName, "The Harbour");
  // The key of a whole asset is its bare GUID; the key of the stop further down adds the name, as
  // in "[ford]".
  EXPECT_EQ(harbour->SourceReference().RuntimeKey(), "a0000000000000000000000000000001");
  EXPECT_EQ(db.Find<Place>(harbour->exits.at(0))->Name(), "market");  // unnamed: the file's name

  // The field is declared as a reference to a Path, but the content names a stop inside it, so the
  // lookup yields the Stop.
  auto* ford = db.Find<Stop>(harbour->road);
  ASSERT_NE(ford, nullptr);
  EXPECT_EQ(ford->label, "Ford");
  EXPECT_EQ(ford->SourceReference().RuntimeKey(), "b0000000000000000000000000000001[ford]");
  // Compares addresses, not contents: the key must lead to the very object inside the Path. The
  // reference near holds the same Path without a sub-object name.
  EXPECT_EQ(db.FindByKey("b0000000000000000000000000000001[bridge]"), &db.Find<Path>(harbour->near)->stops[1]);

  auto* sheet = db.Find<SpriteSheet>(harbour->icon);
  EXPECT_EQ(sheet, nullptr);  // the reference names the sprite inside the sheet
  auto* icon = db.Find<SpriteRect>(harbour->icon);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->rect, (Rect{0, 16, 16, 8}));
  EXPECT_EQ(icon->pivot, Vector2(0.5f, 0));
  // Built from the GUID alone, which drops the sprite name, so the same reference now leads to the
  // sheet itself.
  sheet = db.Find<SpriteSheet>(AssetReference(harbour->icon.AssetGUID()));
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->ImageFile(), kFixtures + "/content_basic/art/icons.png");
  EXPECT_EQ(db.Find<AudioClip>(harbour->music)->File(), kFixtures + "/content_basic/sounds/waves.ogg");
  EXPECT_EQ(db.FilePath("videos/intro.webm"), kFixtures + "/content_basic/videos/intro.webm");
  // A path that climbs out of the content folder gives no file path.
  EXPECT_EQ(db.FilePath("../content_broken/e_item.json"), std::nullopt);

  auto* graph = db.Find<SumGraph>(AssetReference("e0000000000000000000000000000001"));
  ASSERT_NE(graph, nullptr);
  ASSERT_EQ(graph->Nodes().size(), 3u);
  EXPECT_EQ(graph->Nodes()[0]->Name(), "Constant");  // named by Init
  EXPECT_EQ(graph->Nodes()[1]->Name(), "three");
  Node& add = *graph->Nodes()[2];
  EXPECT_EQ(add.Graph(), graph);
  // Asking the output makes Add fetch its inputs through the connections, so this covers the
  // loaded links as well as the node.
  EXPECT_EQ(add.GetOutputPort("result")->GetValue(), PortValue(5.0f));
  // Add::Describe declares no port of this name; it is one the node received beyond the fields of
  // its type.
  EXPECT_NE(add.GetOutputPort("CONDITION 0"), nullptr);
  EXPECT_EQ(dynamic_cast<Add&>(add).place.AssetGUID(), "a0000000000000000000000000000002");
}

TEST(ContentDatabase, ReportsAllProblemsOfARunAtOnce) {
  Data::TypeRegistry types = MakeTypes();
  std::vector<std::string> problems = CheckContent(kFixtures + "/content_broken", types);
  // The order follows the passes. Problems found while reading come first, file by file; those
  // found once all files are known, such as the references of c_fields.json, follow at the end. A
  // problem does not stop the run: g_graph.json has a node of unknown type and its connections are
  // still checked. The duplicate GUID is charged to the file read second.
  std::vector<std::string> expected = {
      "a_syntax.json: /: syntax error at line 4, column 19: syntax error while parsing object key - unexpected ','; "
      "expected string literal",
      "b_unknown_type.json: /type: unknown type \"Nope\"",
      "c_fields.json: /_displayName: expected a string, found a number",
      "c_fields.json: /colour: unknown field \"colour\"",
      "d_duplicate.json: /guid: duplicate GUID f0000000000000000000000000000003 (also in c_fields.json)",
      "f_road.json: /stops/1/name: duplicate sub-object name \"a\"",
      "g_graph.json: /nodes/3/type: unknown type \"Teleport\"",
      "g_graph.json: /connections/0/0: node \"x\" has no port \"nothing\"",
      "g_graph.json: /connections/1: cannot connect two inputs",
      "g_graph.json: /connections/2: port \"a\" takes only float, not int",
      "g_graph.json: /connections/3/0: unknown node \"q\"",
      "c_fields.json: /exits/0: wrong kind: expected Place, found Item f0000000000000000000000000000004",
      "c_fields.json: /exits/1: no asset with GUID f000000000000000000000000000dead",
      "c_fields.json: /road: asset f0000000000000000000000000000005 (f_road.json) has no sub-object \"nowhere\"",
      "h_sheet.json: /image: \"../../secret.png\" is not a path inside the content folder",
  };
  EXPECT_EQ(problems, expected);
  // A folder that does not exist is a problem in itself, so a mistyped path cannot pass as content
  // without problems.
  EXPECT_EQ(CheckContent(kFixtures + "/no_such_folder", types),
            (std::vector<std::string>{kFixtures + "/no_such_folder: /: not a content folder"}));
}

TEST(ContentDatabase, ReferenceToAnAbstractKindAcceptsItsSubtypes) {
  Data::TypeRegistry types = MakeTypes();
  ContentDatabase db(types);
  db.AddAssetText("p.json", R"({"guid": "10000000000000000000000000000001", "type": "Path"})");
  db.AddAssetText("i.json", R"({"guid": "10000000000000000000000000000002", "type": "Item"})");
  db.AddAssetText("a.json", R"({"guid": "10000000000000000000000000000003", "type": "Place",
      "near": "10000000000000000000000000000001"})");
  db.AddAssetText("b.json", R"({"guid": "10000000000000000000000000000004", "type": "Place",
      "near": "10000000000000000000000000000002"})");
  db.ResolveReferences();
  // One problem, not two: a.json points to a Path, which is a MapThing, and passes although its
  // exact type differs from the declared one. b.json points to an Item and fails.
  EXPECT_EQ(db.ProblemTexts(), (std::vector<std::string>{
                                   "b.json: /near: wrong kind: expected MapThing, found Item 10000000000000000000000000000002"}));
}

TEST(ContentDatabase, MalformedDocumentsAreReportedNeverFatal) {
  Data::TypeRegistry types = MakeTypes();
  // The fields of a graph without the braces, so that a case can put "{" in front and add its own
  // fields behind.
  const std::string graph = R"("guid": "20000000000000000000000000000001", "type": "SumGraph")";
  struct Case {
    std::string text;
    std::string problem;
  } cases[] = {
      {"[]", "x.json: /: expected an asset object"},
      {"", "x.json: /: syntax error at line 1, column 1: syntax error while parsing value - unexpected end of input; "
           "expected '[', '{', or a literal"},
      {R"({"guid": 5, "type": "Item"})", "x.json: /guid: 5 is not a GUID (32 hex digits)"},
      {R"({"guid": "20000000000000000000000000000001"})", "x.json: /type: missing type"},
      {"{" + graph + R"(, "nodes": 3})", "x.json: /nodes: expected an array of nodes"},
      {"{" + graph + R"(, "nodes": [7]})", "x.json: /nodes/0: expected a node object"},
      {"{" + graph + R"(, "nodes": [{"id": "a", "type": "Item"}]})", "x.json: /nodes/0/type: \"Item\" is not a node type"},
      {"{" + graph + R"(, "nodes": [{"type": "Count"}]})", "x.json: /nodes/0/id: missing node id"},
      {"{" + graph + R"(, "nodes": [{"id": "a", "type": "Count", "dynamicInputs": [1]}]})",
       "x.json: /nodes/0/dynamicInputs/0: expected a port name"},
      {"{" + graph + R"(, "connections": [["a"]]})", "x.json: /connections/0: expected [\"fromId.port\", \"toId.port\"]"},
      {"{" + graph + R"(, "nodes": [{"id": "a", "type": "Count"}, {"id": "b", "type": "Add"}],
          "connections": [["b.b", "a.count"]]})",
       "x.json: /connections/0: a connection goes from an output to an input"},
      {R"({"guid": "20000000000000000000000000000001", "type": "Path", "stops": {"name": "x"}})",
       "x.json: /stops: expected an array, found an object"},
      // Located after the file is read, from the node it was read into.
      {"{" + graph + R"(, "nodes": [{"id": "a", "type": "Add", "place": "2000000000000000000000000000dead"}]})",
       "x.json: /nodes/0/place: no asset with GUID 2000000000000000000000000000dead"},
  };
  for (const auto& c : cases) {
    // A new database for each case, because the cases reuse one GUID and a shared one would report
    // duplicates.
    ContentDatabase db(types);
    db.AddAssetText("x.json", c.text);
    // Called even when the document could not be read, which must add no second problem. The last
    // case is reported only here, since it takes the index of all assets to know that a GUID is
    // absent.
    db.ResolveReferences();
    EXPECT_EQ(db.ProblemTexts(), (std::vector<std::string>{c.problem})) << c.text;
  }
}

TEST(ContentDatabase, DumpOfALoadedAssetReadsBackTheSame) {
  Data::TypeRegistry types = MakeTypes();
  ContentDatabase db(types);
  ASSERT_TRUE(db.LoadDirectory(kFixtures + "/content_basic"));
  DataAsset* road = db.FindByKey("b0000000000000000000000000000001");
  ASSERT_NE(road, nullptr);
  // The dump must carry the type, the GUID and the name besides the fields, or it could not be
  // loaded again as the same asset.
  nlohmann::json dump = Data::DumpAsset(*road, types);
  EXPECT_EQ(dump["type"], "Path");
  EXPECT_EQ(dump["name"], "Coast road");
  EXPECT_EQ(dump["stops"][1]["name"], "bridge");
  // The second database is needed because the first already holds this GUID.
  ContentDatabase again(types);
  again.AddAssetText("coast.json", dump.dump());
  again.ResolveReferences();
  EXPECT_TRUE(again.Problems().empty());
  // The comparison is between the two dumps, which covers each dumped field and the order of the
  // stops.
  EXPECT_EQ(Data::DumpAsset(*again.FindByKey("b0000000000000000000000000000001"), types), dump);
}
