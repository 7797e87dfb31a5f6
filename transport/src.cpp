// The compiled parts of Asio and Beast, once for the whole program: every other source of the
// transport sees only their declarations (BOOST_ASIO_SEPARATE_COMPILATION and
// BOOST_BEAST_SEPARATE_COMPILATION, set for the library and everything that links it).
#include <boost/asio/impl/src.hpp>
#include <boost/beast/src.hpp>

#if KEZ_TRANSPORT_TLS
#include <boost/asio/ssl/impl/src.hpp>
#endif
