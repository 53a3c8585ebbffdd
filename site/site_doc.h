// A record's documentation text on the reference site: the doc read by its
// tags and written as escaped HTML, and the signature a C++ reader expects.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/entries.h"

// What the doc renderer asks of the page around it.
struct DocContext {
  // The href of the entry `name` names ("getId", "Widget::getId"), or an
  // empty text when it names none; unset: nothing is linked.
  std::function<std::string(std::string_view name)> linkOf;
  // The href of the Groups page's place for the group `name`; unset: a
  // group is shown without a link.
  std::function<std::string(std::string_view name)> groupLinkOf;
  // The names of the record's parameters, when its signature is known; a
  // "@param" naming another is marked as not in the signature.
  const std::vector<Parameter>* parameters = nullptr;
};

// Appends `doc` as the block `<div class="doc">` ... `</div>`, read into its
// blocks (catalogue/doc_text.h): a block command starts a block wherever it
// stands, and its text runs to the next one, a blank line or the end.
//  - text outside every block command makes paragraphs;
//  - "@brief": the summary paragraph (class "doc-summary");
//  - "@param NAME text": a row of the one parameter table
//    (class "doc-params"), at the place of the first;
//  - "@return", "@returns", "@note", "@see", "@sa", "@deprecated" and an
//    "@word" that is no command at a line's start: a labelled line of a list
//    (class "doc-tags"); the words of "@see" and "@sa" that name an entry are
//    linked; "@ingroup NAME" is a labelled line "Group";
//  - "@par Title": the title (class "doc-par-title"), then its paragraph;
//  - "@tsexample" up to "@endtsexample", "@code" up to "@endcode" (or the
//    doc's end): the text between, verbatim, a code block (class
//    "doc-example");
//  - "@internal" and "@hide": a badge (class "badge") at the block's top;
//    the text of their block reads as a paragraph;
//  - "@a", "@e", "@em" and the next word: emphasis; "@b": bold; "@c", "@p":
//    code;
//  - the elements of kDocElementRows, balanced within their block and only
//    where HTML allows them (a paragraph that holds lists, paragraphs or
//    preformatted text is a division of the same class, "doc-text" for a
//    plain one).
// Every other piece of the doc is escaped text. Returns the groups
// "@ingroup" names, in the doc's order.
std::vector<std::string> appendDoc(std::string& out, std::string_view doc, const DocContext& context);

// The groups `doc` names with "@ingroup", in its order, as appendDoc reads them.
std::vector<std::string> docGroups(std::string_view doc);

// The signature of a function, method or callback of a newer form:
// "S32 getCount(S32 index = 0)", "static " before a static method's, and
// "(...)" where the form declares no parameter list. Parameters without a
// name show their type alone.
std::string signatureText(std::string_view returnType, std::string_view name, const EntryDetails& details);
