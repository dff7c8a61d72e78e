/*
 * Checks, through the raw VST3 interfaces, that every program the edit controller lists has a
 * non-empty name, as a host does when it scans programs. Held owns one interface reference and
 * releases it at scope end. LoadedModule finds the plug-in's shared library with dlopen, but only
 * if it is already loaded, and fetches the factory from it. componentOf pulls the IComponent out
 * of a JUCE-hosted instance, and textOf turns a UTF-16 name into a juce::String. The test loads
 * the instance through host::load first, which is what puts the library in memory for LoadedModule
 * to find.
 */
#include "host/HostFixture.h"

#include <dlfcn.h>

// The SDK headers raise shadow and non-virtual-destructor warnings, so those are silenced only
// around these includes.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wshadow", "-Wnon-virtual-dtor")
#include <pluginterfaces/base/ipluginbase.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivsteditcontroller.h>
#include <pluginterfaces/vst/ivstmessage.h>
#include <pluginterfaces/vst/ivstunits.h>
JUCE_END_IGNORE_WARNINGS_GCC_LIKE

namespace
{
using namespace Steinberg;

/** Holds one reference to an interface and releases it at the end of the scope. */
template <typename Interface>
struct Held
{
    Held() = default;
    explicit Held (Interface* object) : pointer (object) {}
    Held (const Held&) = delete;
    Held& operator= (const Held&) = delete;
    // Copying is deleted, so each held reference is released once, and only when one was set.
    ~Held()
    {
        if (pointer != nullptr)
            pointer->release();
    }

    Interface* operator->() const { return pointer; }
    // Lets createInstance or queryInterface write a reference straight into pointer, which the
    // destructor then releases.
    void** out() { return reinterpret_cast<void**> (&pointer); }

    Interface* pointer = nullptr;
};

/** The module's shared library, which the host has already loaded. */
struct LoadedModule
{
    LoadedModule()
    {
        // RTLD_NOLOAD returns a handle only for a library that is already loaded and never loads
        // one. The first .so that matches wins, and dlclose drops the extra reference dlopen took.
        for (const auto& file : host::bundle().getChildFile ("Contents").findChildFiles (juce::File::findFiles, true, "*.so"))
            if (handle == nullptr)
                handle = dlopen (file.getFullPathName().toRawUTF8(), RTLD_NOW | RTLD_NOLOAD);
    }
    ~LoadedModule()
    {
        if (handle != nullptr)
            dlclose (handle);
    }
    LoadedModule (const LoadedModule&) = delete;
    LoadedModule& operator= (const LoadedModule&) = delete;

    IPluginFactory* factory() const
    {
        using GetFactory = IPluginFactory* (PLUGIN_API*) ();
        // A missing handle or a missing GetPluginFactory symbol both yield a null factory.
        auto* function = handle != nullptr ? reinterpret_cast<GetFactory> (dlsym (handle, "GetPluginFactory")) : nullptr;
        return function != nullptr ? function() : nullptr;
    }

    void* handle = nullptr;
};

/** The component of a hosted VST3 instance. */
Vst::IComponent* componentOf (const juce::AudioPluginInstance& plugin)
{
    struct Visitor : juce::ExtensionsVisitor
    {
        // Called only for a VST3 instance; for any other format component stays null.
        void visitVST3Client (const VST3Client& client) override { component = client.getIComponentPtr(); }
        Vst::IComponent* component = nullptr;
    } visitor;
    plugin.getExtensions (visitor);
    return visitor.component;
}

juce::String textOf (const Vst::String128 text)
{
    // String128 holds a zero-terminated UTF-16 name.
    return juce::String (juce::CharPointer_UTF16 (reinterpret_cast<const juce::CharPointer_UTF16::CharType*> (text)));
}
} // namespace

TEST (Host, EveryProgramTheEditControllerListsHasAName)
{
    auto plugin = host::load();
    ASSERT_NE (plugin, nullptr);
    auto* component = componentOf (*plugin);
    ASSERT_NE (component, nullptr);

    // As a host scans programs: the component names its controller class, the module's factory makes one,
    // and once connected to the component the controller's unit information lists the programs.
    const LoadedModule module;
    // Non-null only because host::load above already loaded the library.
    ASSERT_NE (module.handle, nullptr);
    const Held<IPluginFactory> factory (module.factory());
    ASSERT_NE (factory.pointer, nullptr);

    TUID controllerClass {};
    ASSERT_EQ (component->getControllerClassId (controllerClass), kResultTrue);
    Held<Vst::IEditController> controller;
    // Asks the factory for the class the component named, through the IEditController interface.
    ASSERT_EQ (factory->createInstance (reinterpret_cast<FIDString> (controllerClass),
                                        reinterpret_cast<FIDString> (Vst::IEditController_iid), controller.out()),
               kResultTrue);
    // Initialised with no host context.
    ASSERT_EQ (controller->initialize (nullptr), kResultTrue);

    Held<Vst::IConnectionPoint> controllerConnection, componentConnection;
    ASSERT_EQ (controller->queryInterface (Vst::IConnectionPoint_iid, controllerConnection.out()), kResultTrue);
    ASSERT_EQ (component->queryInterface (Vst::IConnectionPoint_iid, componentConnection.out()), kResultTrue);
    ASSERT_EQ (controllerConnection->connect (componentConnection.pointer), kResultTrue);

    Held<Vst::IUnitInfo> units;
    ASSERT_EQ (controller->queryInterface (Vst::IUnitInfo_iid, units.out()), kResultTrue);

    const auto listCount = units->getProgramListCount();
    // Exactly one list with one program is expected, but the loops still walk every list and
    // program the controller reports.
    EXPECT_EQ (listCount, 1);
    for (int32 list = 0; list < listCount; ++list)
    {
        Vst::ProgramListInfo info {};
        ASSERT_EQ (units->getProgramListInfo (list, info), kResultTrue);
        EXPECT_EQ (info.programCount, 1);
        for (int32 program = 0; program < info.programCount; ++program)
        {
            Vst::String128 name {};
            ASSERT_EQ (units->getProgramName (info.id, program, name), kResultTrue);
            EXPECT_TRUE (textOf (name).isNotEmpty()) << "list " << list << " (" << textOf (info.name) << "), program " << program;
        }
    }

    // Disconnects before terminate. Afterwards the Held objects release in reverse order of
    // declaration (units, the connections, controller, factory), and the module closes last. An
    // earlier ASSERT return skips these two calls, but the releases still run.
    controllerConnection->disconnect (componentConnection.pointer);
    controller->terminate();
}
