/*
 * Keeps a request alive for as long as the response that answers it.
 */
#include "engine/network/HttpRequest.h"

namespace engine::network {

HttpResponse::HttpResponse(HttpRequest* request) : _request(request) { _request->retain(); }

HttpResponse::~HttpResponse() { _request->release(); }

}  // namespace engine::network
