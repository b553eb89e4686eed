// Exception classes thrown by the ThrowingPolicy error actions.
//
// velth::throw_exception(e) throws velth::wrapexcept<E>, which joins the
// standard exception E with the velth::exception mix-in (carrying error
// information: a reference-counted container, the throwing function, file and
// line) and with clone_base, so a caught exception can be copied or rethrown
// without knowing its type. The error-information container is never filled in
// this library; the machinery keeps copies and rethrows well defined.
#ifndef VELTH_POLICIES_EXCEPTIONS_HPP
#define VELTH_POLICIES_EXCEPTIONS_HPP

#include <stdexcept>
#include <string>

namespace velth {

class exception;

namespace exception_detail {

// Reference-counted container of error information attached to an exception.
class error_info_container {
 public:
  virtual void add_ref() const = 0;
  virtual bool release() const = 0;  // true when the last reference went away
  virtual error_info_container* clone() const = 0;

 protected:
  virtual ~error_info_container() noexcept = default;
};

// Intrusive pointer to an error_info_container.
class container_ptr {
 public:
  container_ptr() noexcept = default;
  container_ptr(const container_ptr& other) noexcept : p_(other.p_) { add_ref(); }
  container_ptr& operator=(const container_ptr& other) noexcept {
    if (other.p_ != nullptr) other.p_->add_ref();
    release();
    p_ = other.p_;
    return *this;
  }
  ~container_ptr() noexcept { release(); }

  // Takes a new reference to c.
  void adopt(error_info_container* c) noexcept {
    if (c != nullptr) c->add_ref();
    release();
    p_ = c;
  }
  error_info_container* get() const noexcept { return p_; }

 private:
  void add_ref() const noexcept {
    if (p_ != nullptr) p_->add_ref();
  }
  void release() noexcept {
    if (p_ != nullptr && p_->release()) p_ = nullptr;
  }
  error_info_container* p_ = nullptr;
};

inline void copy_velth_exception(velth::exception* to, const velth::exception* from);

}  // namespace exception_detail

// Mix-in that carries the error information of a thrown exception.
class exception {
 public:
  const char* throw_function() const noexcept { return throw_function_; }
  const char* throw_file() const noexcept { return throw_file_; }
  int throw_line() const noexcept { return throw_line_; }
  const exception_detail::error_info_container* error_info() const noexcept { return data_.get(); }

 protected:
  exception() noexcept = default;
  exception(const exception&) noexcept = default;
  exception& operator=(const exception&) noexcept = default;
  virtual ~exception() noexcept = 0;

 private:
  friend void exception_detail::copy_velth_exception(velth::exception*, const velth::exception*);

  mutable exception_detail::container_ptr data_;
  const char* throw_function_ = nullptr;
  const char* throw_file_ = nullptr;
  int throw_line_ = -1;
};

inline exception::~exception() noexcept = default;

namespace exception_detail {

// Copies function, file and line; the copy gets its own clone of the container.
inline void copy_velth_exception(velth::exception* to, const velth::exception* from) {
  container_ptr data;
  if (const error_info_container* d = from->data_.get()) data.adopt(d->clone());
  to->throw_function_ = from->throw_function_;
  to->throw_file_ = from->throw_file_;
  to->throw_line_ = from->throw_line_;
  to->data_ = data;
}

class clone_base {
 public:
  virtual const clone_base* clone() const = 0;
  virtual void rethrow() const = 0;
  virtual ~clone_base() noexcept = default;
};

template <class E>
class error_info_injector : public E, public velth::exception {
 public:
  explicit error_info_injector(const E& e) : E(e) {}
  ~error_info_injector() noexcept override = default;
};

template <class X>
class clone_impl : public X, public virtual clone_base {
  struct clone_tag {};
  clone_impl(const clone_impl& other, clone_tag) : X(other) { copy_velth_exception(this, &other); }

 public:
  explicit clone_impl(const X& x) : X(x) { copy_velth_exception(this, &x); }
  ~clone_impl() noexcept override = default;

  const clone_base* clone() const override { return new clone_impl(*this, clone_tag()); }
  // The rethrown copy shares the error information through its reference count.
  void rethrow() const override { throw *this; }
};

template <class E>
clone_impl<error_info_injector<E>> enable_both(const E& e) {
  return clone_impl<error_info_injector<E>>(error_info_injector<E>(e));
}

}  // namespace exception_detail

// The type actually thrown for a standard exception E.
template <class E>
class wrapexcept : public exception_detail::clone_impl<exception_detail::error_info_injector<E>> {
  using base = exception_detail::clone_impl<exception_detail::error_info_injector<E>>;

 public:
  explicit wrapexcept(const base& b) : base(b) {}
  ~wrapexcept() noexcept override = default;
};

template <class E>
[[noreturn]] void throw_exception(const E& e) {
  throw wrapexcept<E>(exception_detail::enable_both(e));
}

namespace math {

// Failure to convert a floating value to an integer type.
class rounding_error : public std::runtime_error {
 public:
  explicit rounding_error(const std::string& what) : std::runtime_error(what) {}
  ~rounding_error() noexcept override = default;
};

// A series or continued fraction that missed its step cap (no ThrowingPolicy
// routine of the library raises one; the class exists so the action is defined).
class evaluation_error : public std::runtime_error {
 public:
  explicit evaluation_error(const std::string& what) : std::runtime_error(what) {}
  ~evaluation_error() noexcept override = default;
};

}  // namespace math
}  // namespace velth

#endif  // VELTH_POLICIES_EXCEPTIONS_HPP
