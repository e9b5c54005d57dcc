// What the compiler expects of a C runtime in the module's Windows build, which
// links none: the heap behind new and delete, over the platform's malloc and
// free, the marker that floating point is used, and the virtual table of the
// C++ runtime's type_info, which every type descriptor of run-time type
// information points at.
#include <new>

extern "C" {
void *__cdecl malloc(size_t size);
void __cdecl free(void *block);

// Referenced by every object that uses floating point; its value is not read.
int _fltused = 0;
}

void *operator new(size_t size, const std::nothrow_t &) noexcept { return malloc(size); }

void operator delete(void *block) noexcept { free(block); }

// The C++ runtime's type_info, as Microsoft's runtime lays it out: a virtual
// destructor (msvcrt.dll's own), then the undecorated name it caches and the
// decorated name.
class type_info {
 public:
  virtual ~type_info();
  type_info(const type_info &) = delete;
  type_info &operator=(const type_info &) = delete;

 private:
  void *undecorated;
  char decorated[1];
};

#if defined(_M_IX86)
#define MEMBER __thiscall
#else
#define MEMBER
#endif

namespace {

// The table's one slot: the scalar deleting destructor, a member function that
// takes whether to free the object too.
void *MEMBER DeleteTypeInfo(type_info *self, unsigned flags) {
  self->type_info::~type_info();
  if (flags & 1) operator delete(self);
  return self;
}

}  // namespace

struct TypeInfoTable {
  void *(MEMBER *deletingDestructor)(type_info *, unsigned);
};

// The class's virtual table, which every type descriptor points at. Each
// image holds its own, as one linked with Microsoft's runtime does; the
// compiler does not make it for the runtime's own class.
extern const TypeInfoTable typeInfoTable __asm__("??_7type_info@@6B@");
const TypeInfoTable typeInfoTable = {&DeleteTypeInfo};
