// Tests of what the site makes of classes and enumerations: which types
// refer to an enumeration, and the pages they lead to.
#include "site/site_classes.h"

#include <gtest/gtest.h>

#include <string>

#include "catalogue/catalogue.h"

namespace {

TEST(SiteClasses, TypesThatReferToAnEnumeration) {
  Catalogue catalogue;
  for (const char* name : {"CameraMode", "cameramode", "CameraMode"}) {
    EnumEntry entry;
    entry.name = name;
    entry.source.line = static_cast<uint32_t>(catalogue.enums.size() + 1);
    catalogue.enums.push_back(entry);
  }
  const SiteClasses classes(catalogue);
  struct Case {
    const char* type;
    const char* page;
  };
  const Case cases[] = {
      {"CameraMode", "enum-CameraMode.html"},
      {"TYPEID<CameraMode>()", "enum-CameraMode.html"},
      {"TYPEID< CameraMode >( )", "enum-CameraMode.html"},
      {" Camera Mode ", "enum-CameraMode.html"},
      // Names equal but for case have pages of their own.
      {"cameramode", "enum-cameramode--2.html"},
      {"TYPEID<CameraMode>", ""},
      {"TYPEID<>()", ""},
      {"const CameraMode&", ""},
      {"CameraModes", ""},
      {"TypeS32", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(classes.enumPageOf(c.type), c.page) << c.type;
  }
  // Names equal but for case stand together in scan order, each with a page
  // of its own; types lead to the first of exactly their name.
  ASSERT_EQ(classes.enumPages().size(), 3u);
  EXPECT_EQ(classes.enumPages()[0].entry->source.line, 1u);
  EXPECT_EQ(classes.enumPages()[0].exact, 1u);
  EXPECT_EQ(classes.enumPages()[1].entry->source.line, 2u);
  EXPECT_EQ(classes.enumPages()[2].entry->source.line, 3u);
  EXPECT_EQ(classes.enumPages()[2].exact, 2u);
  EXPECT_EQ(classes.enumPages()[2].file, "enum-CameraMode--3.html");
}

TEST(SiteClasses, ClassPagesAndTheHierarchyPage) {
  Catalogue catalogue;
  auto object = std::make_unique<ObjectEntry>(ObjectKind::CONOBJECT);
  object->name = "Player";
  catalogue.objects.append(std::move(object));
  auto datablock = std::make_unique<DatablockEntry>();
  datablock->name = "Player";
  catalogue.datablocks.append(std::move(datablock));
  auto event = std::make_unique<EventEntry>(EventKind::NetEvent);
  event->name = "Ping";
  catalogue.events.append(std::move(event));
  const SiteClasses plain(catalogue);
  EXPECT_FALSE(plain.hasHierarchy());
  // A name leads to its object's page before its datablock's; an event has none.
  ASSERT_NE(plain.classPageOf("Player"), nullptr);
  EXPECT_EQ(plain.classPageOf("Player")->file, "object-Player.html");
  EXPECT_NE(plain.classPageOf("Player")->object, nullptr);
  EXPECT_EQ(plain.classPageOf("Ping"), nullptr);
  catalogue.events.head()->details = std::make_unique<EntryDetails>();
  catalogue.events.head()->details->parent = "NetEvent";
  EXPECT_TRUE(SiteClasses(catalogue).hasHierarchy());
}

}  // namespace
