/*
 * Turns a parsed description into live components. ReadRootComponent marks each component it
 * touches as loading and reading, and walks the tree through each component's ReadState, which
 * calls back into ReadData to set properties and to find or create children. References to
 * components are queued and resolved only once the whole tree exists; then interceptors apply
 * their values and Loaded runs in creation order. Defined properties are claimed while the
 * target's DefineProperties runs, and their read procedures pull values through a stack of cursors
 * over the stored value. Faults the reader finds are raised as EReadError with the resource name
 * and line.
 */
#include "platform/rtl/reader.h"

#include <limits>
#include <memory>

#include "platform/rtl/collection.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/propinterceptors.h"
#include "platform/rtl/streams.h"

namespace {
// Splits on every dot and keeps empty parts: "Font.Name" gives {"Font", "Name"}, "a..b" gives
// {"a", "", "b"}, and a name without a dot gives itself alone, so the result is never empty.
std::vector<std::string> SplitPath(const std::string& path)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t dot = path.find('.', start);
        parts.push_back(path.substr(start, dot - start));
        if (dot == std::string::npos)
            return parts;
        start = dot + 1;
    }
}

// Words for "expected ..." messages; tkClass reads "a collection" because a collection is the only
// class-typed value SetPublished accepts.
const char* KindName(TTypeKind kind)
{
    switch (kind) {
    case TTypeKind::tkInteger:
    case TTypeKind::tkInt64: return "an integer";
    case TTypeKind::tkFloat: return "a number";
    case TTypeKind::tkString: return "a string";
    case TTypeKind::tkBoolean: return "True or False";
    case TTypeKind::tkEnumeration: return "an enumeration name";
    case TTypeKind::tkSet: return "a set";
    case TTypeKind::tkClass: return "a collection";
    case TTypeKind::tkComponent: return "a component name";
    case TTypeKind::tkMethod: return "a method name";
    }
    return "a value";
}

// Ends a collection update however the reading of its items ends.
class TCollectionUpdate {
public:
    explicit TCollectionUpdate(TCollection& c) : FCollection(c) { FCollection.BeginUpdate(); }
    ~TCollectionUpdate() { FCollection.EndUpdate(); }
    // Copying is deleted so that each BeginUpdate is matched by exactly one EndUpdate.
    TCollectionUpdate(const TCollectionUpdate&) = delete;
    TCollectionUpdate& operator=(const TCollectionUpdate&) = delete;

private:
    TCollection& FCollection;
};
} // namespace

// FResourceName is declared before FTree, so it is already set when ParseDescription uses it;
// malformed text throws here, before any component is touched.
TReader::TReader(std::string_view text, std::string resourceName)
    : FResourceName(std::move(resourceName)), FTree(ParseDescription(text, FResourceName))
{
}

// Declared [[noreturn]]: callers rely on it, e.g. ReadComponent goes on to dereference cls only
// because Error never returns when cls is null.
void TReader::Error(int line, const std::string& what) const
{
    throw EReadError(FResourceName + "(" + std::to_string(line) + "): " + what);
}

// The new root is held by a unique_ptr until reading succeeds and is only then released to the
// caller.
TComponent* TReader::ReadComponent(TComponent* Owner)
{
    const TClassInfo* cls = FindClassInfo(FTree.ClassName);
    if (!cls)
        Error(FTree.Line, "class " + FTree.ClassName + " not found");
    if (!cls->Factory())
        Error(FTree.Line, "class " + FTree.ClassName + " cannot be created");
    std::unique_ptr<TComponent> root(cls->Factory()(Owner));
    ReadRootComponent(*root);
    return root.release();
}

void TReader::ReadRootComponent(TComponent& Root)
{
    if (!SameIdent(FTree.ClassName, Root.ClassName()))
        Error(FTree.Line, "the description is of class " + FTree.ClassName + ", not " + Root.ClassName());
    // The lists are cleared so that each call starts from an empty state.
    FRoot = &Root;
    FLoaded.clear();
    FFixups.clear();
    FInterceptors.clear();
    // On any exception, interceptors are dropped without AfterRead, every component read so far
    // loses csReading and csLoading, and Loaded is not called.
    try {
        Root.IncludeState(csLoading);
        Root.IncludeState(csReading);
        FLoaded.push_back(&Root);
        try {
            // A failing SetName is rethrown with the line of the root object.
            Root.SetName(FTree.Name);
        } catch (const Exception& e) {
            Error(FTree.Line, e.Message());
        }
        ReadObject(FTree, Root);
        // Fixups run only after the whole tree is read, so a property may name a component
        // described further down.
        ResolveFixups();
        for (const auto& interceptor : FInterceptors)
            interceptor->AfterRead();
        FInterceptors.clear();
    } catch (...) {
        FInterceptors.clear();
        for (TComponent* c : FLoaded) {
            c->ExcludeState(csReading);
            c->ExcludeState(csLoading);
        }
        throw;
    }
    // csReading is cleared on all components before any Loaded runs, so no Loaded sees a sibling
    // still marked as reading.
    for (TComponent* c : FLoaded)
        c->ExcludeState(csReading);
    for (TComponent* c : FLoaded)
        c->Loaded();
}

// FNode is saved and restored around ReadState, also on a throw, so a child's ReadData sees the
// child's node and the parent's loop then continues with its own.
void TReader::ReadObject(const TDescObject& node, TComponent& instance)
{
    const TDescObject* const outer = FNode;
    FNode = &node;
    try {
        instance.ReadState(*this);
    } catch (...) {
        FNode = outer;
        throw;
    }
    FNode = outer;
}

// Valid only inside a ReadState that ReadObject started; elsewhere FNode is null and this throws.
void TReader::ReadData(TComponent& Instance)
{
    if (!FNode)
        throw EReadError(FResourceName + ": no component is being read");
    const TDescObject& node = *FNode;
    // Properties are set before any child is read.
    ReadProperties(Instance, node.Properties, node.Name);
    for (const TDescObject& child : node.Children) {
        const TClassInfo* cls = FindClassInfo(child.ClassName);
        if (!cls)
            Error(child.Line, "class " + child.ClassName + " not found");
        // A component already owned under FRoot with the stored name is reused if its class
        // inherits from the stored class; only when none exists is one created, owned by FRoot.
        TComponent* component = FRoot->FindComponent(child.Name);
        if (component) {
            if (!component->ClassType().InheritsFrom(*cls))
                Error(child.Line, "component " + child.Name + " already exists as a " + component->ClassName());
        } else {
            if (!cls->Factory())
                Error(child.Line, "class " + child.ClassName + " cannot be created");
            component = cls->Factory()(FRoot);
            try {
                component->SetName(child.Name);
            } catch (const Exception& e) {
                Error(child.Line, e.Message());
            }
        }
        // Reused components are also pushed to FLoaded, so they get the same state handling and
        // Loaded call as new ones.
        component->IncludeState(csLoading);
        component->IncludeState(csReading);
        FLoaded.push_back(component);
        try {
            component->SetParentComponent(&Instance);
        } catch (const EReadError&) {
            throw;
        } catch (const Exception& e) {
            Error(child.Line, child.Name + ": " + e.Message());
        }
        ReadObject(child, *component);
        // A negative ChildOrder means the text had no "[n]"; otherwise the order is applied after
        // the child has been read.
        if (child.ChildOrder < 0)
            continue;
        try {
            Instance.SetChildOrder(component, child.ChildOrder);
        } catch (const EReadError&) {
            throw;
        } catch (const Exception& e) {
            Error(child.Line, child.Name + ": " + e.Message());
        }
    }
}

void TReader::ReadProperties(TPersistent& instance, const std::vector<TDescProperty>& props,
                             const std::string& context)
{
    std::unique_ptr<TStoragePropertyInterceptor> interceptor = CreatePropertyInterceptor(&instance);
    // An interceptor that does not want to intercept is dropped at once, and every property then
    // goes to the instance.
    if (interceptor && !interceptor->WantsIntercept())
        interceptor.reset();
    for (const TDescProperty& prop : props) {
        // A property goes to the interceptor when the interceptor's class publishes the first part
        // of its path: for "Font.Style" that is "Font".
        const bool intercepted =
            interceptor && interceptor->ClassType().FindProperty(prop.Name.substr(0, prop.Name.find('.')));
        ReadProperty(intercepted ? *interceptor : instance, prop, context);
    }
    // Kept until after fixups, so that AfterRead applies the values once the references resolve.
    if (interceptor)
        FInterceptors.push_back(std::move(interceptor));
}

void TReader::ReadProperty(TPersistent& instance, const TDescProperty& prop, const std::string& context)
{
    const std::string where = "property " + context + "." + prop.Name;
    const std::vector<std::string> path = SplitPath(prop.Name);
    TPersistent* target = &instance;
    // Walks every path part but the last through assigned class-typed properties: for
    // "Font.Style", Font must be a nested object and Style is then set on it.
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        const TPropInfo* info = target->ClassType().FindProperty(path[i]);
        if (!info)
            Error(prop.Line, where + ": " + target->ClassName() + " has no property " + path[i]);
        if (info->Kind != TTypeKind::tkClass)
            Error(prop.Line, where + ": " + path[i] + " is not a nested object");
        target = info->GetObject(*target);
        if (!target)
            Error(prop.Line, where + ": " + path[i] + " is not assigned");
    }
    const std::string& name = path.back();

    // FDefinedName points into the local path, so it is reset before every return or throw below.
    FDefinedName = &name;
    FDefinedValue = &prop.Value;
    FDefinedFound = false;
    try {
        // DefineProperties gets the first chance at the name; a claim by DefineProperty or
        // DefineBinaryProperty sets FDefinedFound and skips the published lookup.
        target->DefineProperties(*this);
    } catch (const EReadError&) {
        FDefinedName = nullptr;
        throw;
    } catch (const Exception& e) {
        FDefinedName = nullptr;
        Error(prop.Line, where + ": " + e.Message());
    }
    FDefinedName = nullptr;
    if (FDefinedFound)
        return;

    const TPropInfo* info = target->ClassType().FindProperty(name);
    if (!info)
        Error(prop.Line, where + ": " + target->ClassName() + " has no property " + name);
    SetPublished(*target, *info, prop.Value, where, prop.Line);
}

void TReader::SetPublished(TPersistent& target, const TPropInfo& info, const TDescValue& value,
                           const std::string& where, int line)
{
    const auto bad = [&] { Error(line, where + ": expected " + KindName(info.Kind)); };
    const bool ident = value.Kind == TDescValueKind::Ident;
    // Read-only class-typed properties are let through because a collection is filled in place
    // through GetObject.
    if (!info.Writable() && info.Kind != TTypeKind::tkClass)
        Error(line, where + ": the property is read-only");
    try {
        switch (info.Kind) {
        case TTypeKind::tkInteger:
        case TTypeKind::tkInt64: {
            int64_t v = 0;
            // An integer property takes a number, or an identifier that info.Idents maps to one.
            if (value.Kind == TDescValueKind::Integer)
                v = value.Integer;
            else if (!(ident && info.Idents && IdentToInt(*info.Idents, value.Text, v)))
                bad();
            // Only tkInteger is range-checked: 3000000000 is above 2147483647 and fails, while
            // tkInt64 takes it.
            if (info.Kind == TTypeKind::tkInteger &&
                (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()))
                Error(line, where + ": " + std::to_string(v) + " is out of range");
            info.SetOrd(target, v);
            break;
        }
        case TTypeKind::tkBoolean:
            if (ident && SameIdent(value.Text, "True"))
                info.SetOrd(target, 1);
            else if (ident && SameIdent(value.Text, "False"))
                info.SetOrd(target, 0);
            else
                bad();
            break;
        case TTypeKind::tkEnumeration: {
            if (!ident)
                bad();
            const int v = info.EnumType->IndexOf(value.Text);
            if (v < 0)
                Error(line, where + ": " + value.Text + " is not a value of " + info.EnumType->TypeName());
            info.SetOrd(target, v);
            break;
        }
        case TTypeKind::tkSet: {
            if (value.Kind != TDescValueKind::Set)
                bad();
            // Each element sets the bit at its enumeration index: with a at 0 and c at 2, [a, c]
            // gives 0b101 = 5; an empty set gives 0.
            uint64_t bits = 0;
            for (const std::string& element : value.Set) {
                const int v = info.EnumType->IndexOf(element);
                if (v < 0)
                    Error(line, where + ": " + element + " is not a value of " + info.EnumType->TypeName());
                bits |= uint64_t{1} << v;
            }
            info.SetOrd(target, static_cast<int64_t>(bits));
            break;
        }
        case TTypeKind::tkFloat:
            // An integer literal is accepted for a float property.
            if (value.Kind == TDescValueKind::Float)
                info.SetFloat(target, value.Float);
            else if (value.Kind == TDescValueKind::Integer)
                info.SetFloat(target, static_cast<double>(value.Integer));
            else
                bad();
            break;
        case TTypeKind::tkString:
            if (value.Kind != TDescValueKind::String)
                bad();
            info.SetStr(target, value.Text);
            break;
        case TTypeKind::tkClass:
            if (value.Kind != TDescValueKind::Collection)
                bad();
            // The leading "property " is stripped from where, because ReadCollection adds it again
            // to its own messages.
            ReadCollection(info.GetObject(target), value, where.substr(std::string("property ").size()));
            break;
        case TTypeKind::tkComponent:
            if (!ident)
                bad();
            // nil is set at once; any other name is queued with the current FRoot, which a
            // TReaderRootSwitch may have changed.
            if (SameIdent(value.Text, "nil"))
                info.SetComponent(target, nullptr);
            else
                FFixups.push_back({FRoot, &target, &info, value.Text, where, line});
            break;
        case TTypeKind::tkMethod: {
            if (!ident)
                bad();
            // The method is looked up in FRoot's class and bound to FRoot; SetHandler returning
            // false is reported as a method that does not fit the event.
            const TMethodEntry* method = FRoot->ClassType().FindMethod(value.Text);
            if (!method)
                Error(line, where + ": " + FRoot->ClassName() + " has no method " + value.Text);
            if (!info.SetHandler(target, method->Bind(*FRoot)))
                Error(line, where + ": method " + value.Text + " does not fit the event");
            target.SetHandlerName(info.Name, value.Text);
            break;
        }
        }
    } catch (const EReadError&) {
        throw;
    } catch (const Exception& e) {
        Error(line, where + ": " + e.Message());
    }
}

void TReader::ReadCollection(TPersistent* object, const TDescValue& value, const std::string& context)
{
    auto* collection = dynamic_cast<TCollection*>(object);
    if (!collection)
        Error(value.Line, "property " + context + ": not a collection");
    TCollectionUpdate update(*collection);
    // Existing items are cleared, so after reading the collection holds exactly the stored items,
    // in stored order.
    collection->Clear();
    for (std::size_t i = 0; i < value.Items.size(); ++i) {
        TCollectionItem* item = collection->Add();
        // Each item goes through ReadProperties, so its properties can be intercepted too, and
        // messages name it by index: "grdSchemes.Columns[0]".
        ReadProperties(*item, value.Items[i].Properties, context + "[" + std::to_string(i) + "]");
    }
}

void TReader::ResolveFixups()
{
    for (const TFixup& f : FFixups) {
        TComponent* found = nullptr;
        const std::size_t dot = f.Reference.find('.');
        // A name without a dot is the root itself, then a component under it, then a global
        // component.
        if (dot == std::string::npos) {
            found = SameIdent(f.Reference, f.Root->Name()) ? f.Root : f.Root->FindComponent(f.Reference);
            if (!found)
                found = FindGlobalComponent(f.Reference);
        } else {
            // With a dot, the first part names the root or a global component, and the rest is
            // looked up among its components.
            const std::string rootName = f.Reference.substr(0, dot);
            TComponent* root = SameIdent(rootName, f.Root->Name()) ? f.Root : FindGlobalComponent(rootName);
            if (root)
                found = root->FindComponent(f.Reference.substr(dot + 1));
        }
        if (!found)
            Error(f.Line, f.Context + ": component " + f.Reference + " not found");
        // SetComponent returning false is reported as a class mismatch against the property's
        // RefClass.
        bool fits = false;
        try {
            fits = f.Info->SetComponent(*f.Instance, found);
        } catch (const Exception& e) {
            Error(f.Line, f.Context + ": " + e.Message());
        }
        if (!fits)
            Error(f.Line, f.Context + ": " + f.Reference + " is a " + found->ClassName() + ", not a " +
                              f.Info->RefClass()->Name());
    }
}

void TReader::DefineProperty(const std::string& Name, const TReaderProc& ReadData, const TWriterProc&, bool)
{
    // Only the first matching definition that has a read procedure claims the value; later ones
    // and non-matching names are ignored.
    if (!FDefinedName || FDefinedFound || !ReadData || !SameIdent(Name, *FDefinedName))
        return;
    FDefinedFound = true;
    // The stored value is wrapped in a one-element list, so that the read procedure reads it
    // through the same cursor stack as list contents.
    FSingleValue.assign(1, *FDefinedValue);
    FCursor.assign(1, TCursor{&FSingleValue, 0});
    ReadData(*this);
    // Afterwards exactly one top-level value must have been taken and every list closed: a
    // procedure that calls ReadListBegin without ReadListEnd leaves two cursors and fails.
    if (FCursor.size() != 1 || FCursor.back().Index != 1)
        Error(FDefinedValue->Line, "property " + Name + ": the value does not have the expected shape");
    FCursor.clear();
}

void TReader::DefineBinaryProperty(const std::string& Name, const TStreamProc& ReadData, const TStreamProc&, bool)
{
    if (!FDefinedName || FDefinedFound || !ReadData || !SameIdent(Name, *FDefinedName))
        return;
    FDefinedFound = true;
    if (FDefinedValue->Kind != TDescValueKind::Binary)
        Error(FDefinedValue->Line, "property " + Name + ": expected a binary block");
    TMemoryStream stream;
    // The bytes are copied into a memory stream and rewound, so the read procedure starts at the
    // first byte.
    stream.WriteBuffer(FDefinedValue->Text.data(), static_cast<int64_t>(FDefinedValue->Text.size()));
    stream.SetPosition(0);
    ReadData(stream);
}

// Consumes the next value of the innermost cursor; on a kind mismatch the index is not advanced
// and the error names the value's own line.
const TDescValue& TReader::Take(TDescValueKind kind, const char* what)
{
    const int line = FDefinedValue ? FDefinedValue->Line : 0;
    if (FCursor.empty())
        Error(line, std::string("no value to read as ") + what);
    TCursor& top = FCursor.back();
    if (top.Index >= top.Values->size())
        Error(line, std::string("expected ") + what + " but the list ended");
    const TDescValue& v = (*top.Values)[top.Index];
    if (v.Kind != kind)
        Error(v.Line, std::string("expected ") + what);
    ++top.Index;
    return v;
}

// Peeks at the next value's kind without consuming it, so a read procedure can branch on it.
TDescValueKind TReader::NextValue() const
{
    if (FCursor.empty() || FCursor.back().Index >= FCursor.back().Values->size())
        Error(FDefinedValue ? FDefinedValue->Line : 0, "no more values");
    return (*FCursor.back().Values)[FCursor.back().Index].Kind;
}

int64_t TReader::ReadInteger()
{
    return Take(TDescValueKind::Integer, "an integer").Integer;
}

double TReader::ReadFloat()
{
    // An integer value is read as a float.
    if (NextValue() == TDescValueKind::Integer)
        return static_cast<double>(ReadInteger());
    return Take(TDescValueKind::Float, "a number").Float;
}

std::string TReader::ReadString()
{
    return Take(TDescValueKind::String, "a string").Text;
}

std::string TReader::ReadIdent()
{
    return Take(TDescValueKind::Ident, "a name").Text;
}

bool TReader::ReadBoolean()
{
    const TDescValue& v = Take(TDescValueKind::Ident, "True or False");
    if (SameIdent(v.Text, "True"))
        return true;
    if (SameIdent(v.Text, "False"))
        return false;
    Error(v.Line, "expected True or False");
}

// Consumes the list value from the current cursor and pushes a cursor over its elements; the
// elements belong to the tree or to FSingleValue, which stay unchanged while the procedure runs.
void TReader::ReadListBegin()
{
    const TDescValue& v = Take(TDescValueKind::List, "a list");
    FCursor.push_back({&v.List, 0});
}

bool TReader::EndOfList() const
{
    // Also true when no cursor exists.
    return FCursor.empty() || FCursor.back().Index >= FCursor.back().Values->size();
}

void TReader::ReadListEnd()
{
    if (!EndOfList())
        Error(FDefinedValue ? FDefinedValue->Line : 0, "the list holds more values than were read");
    // The outermost cursor is never popped here; DefineProperty checks and clears it.
    if (FCursor.size() < 2)
        Error(FDefinedValue ? FDefinedValue->Line : 0, "list end without a list");
    FCursor.pop_back();
}

void ReadComponentFromText(TComponent& Root, std::string_view Text, const std::string& ResourceName)
{
    // A temporary reader: the text is parsed and read into Root in one call.
    TReader(Text, ResourceName).ReadRootComponent(Root);
}
