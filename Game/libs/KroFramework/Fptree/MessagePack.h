#pragma once

#include <string>

#include <boost/property_tree/ptree_fwd.hpp>

struct msgpack_object;

/// MessagePack to a property tree, in the shape that the JSON reader gives: values as texts, and the entries of a list
/// as children with empty keys. Children are added after those that the tree has.
namespace kro {

/// Pairs whose key is not a text are left out.
void mpo2pt(const msgpack_object& object, boost::property_tree::ptree& node);

/// These convert the first object of the bytes. When it does not decode, they leave the tree alone and answer false.
bool mp2pt_buf(const char* data, std::size_t length, boost::property_tree::ptree& tree);
bool read_mp_from_buffer(const std::string& bytes, boost::property_tree::ptree& tree);

/// Looks no further than 2 MiB less one byte into the file.
bool read_mp(const std::string& path, boost::property_tree::ptree& tree);

}  // namespace kro
