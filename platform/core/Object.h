#pragma once
// CObject and run-time classes: the base of every stored class. A class declared with
// DECLARE_SERIAL / IMPLEMENT_SERIAL is registered under its name and schema, so that an archive
// can create it from the name stored in a file.

#include "platform/core/WinTypes.h"

class CArchive;
class CObject;

struct CRuntimeClass {
    const char* m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema;  // 0xFFFF for classes that cannot be stored
    CObject* (*m_pfnCreateObject)();
    const CRuntimeClass* m_pBaseClass;

    CObject* CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }
    bool IsDerivedFrom(const CRuntimeClass* pBase) const;

    // The registered storable class of this name, or null.
    static const CRuntimeClass* FromName(const char* name);
    // Registers a storable class; a second class under one name is a programming error.
    static void Register(const CRuntimeClass* pClass);
};

class CObject {
public:
    static const CRuntimeClass classCObject;
    static const CRuntimeClass* GetThisClass() { return &classCObject; }

    virtual ~CObject() = default;
    virtual const CRuntimeClass* GetRuntimeClass() const;
    virtual void Serialize(CArchive& ar);

    bool IsKindOf(const CRuntimeClass* pClass) const;
    bool IsSerializable() const { return GetRuntimeClass()->m_wSchema != 0xFFFF; }

protected:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

#define DECLARE_DYNAMIC(class_name)               \
public:                                           \
    static const CRuntimeClass class##class_name; \
    static const CRuntimeClass* GetThisClass() {  \
        return &class##class_name;                \
    }                                             \
    const CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_SERIAL(class_name) \
    DECLARE_DYNAMIC(class_name)    \
    static CObject* CreateObject();

#define IMPLEMENT_RUNTIMECLASS_(class_name, base_class_name, wSchema, pfnNew) \
    const CRuntimeClass class_name::class##class_name = {                     \
        #class_name, static_cast<int>(sizeof(class_name)), wSchema, pfnNew,   \
        RUNTIME_CLASS(base_class_name)};                                      \
    const CRuntimeClass* class_name::GetRuntimeClass() const {                \
        return RUNTIME_CLASS(class_name);                                     \
    }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
    IMPLEMENT_RUNTIMECLASS_(class_name, base_class_name, 0xFFFF, nullptr)

// The registrar runs when the object file is linked. A static library must therefore name its
// stored classes (RUNTIME_CLASS) in one function that its users call, so that the linker keeps
// them even where nothing else refers to them.
#define IMPLEMENT_SERIAL(class_name, base_class_name, wSchema)                              \
    CObject* class_name::CreateObject() {                                                   \
        return new class_name;                                                              \
    }                                                                                       \
    IMPLEMENT_RUNTIMECLASS_(class_name, base_class_name, wSchema, class_name::CreateObject) \
    namespace {                                                                             \
    const bool registered##class_name =                                                     \
        (CRuntimeClass::Register(RUNTIME_CLASS(class_name)), true);                         \
    }
