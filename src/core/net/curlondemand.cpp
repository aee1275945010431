// libcurl is opened the first time something is fetched or a URL is read, not when a program starts:
// with it come a TLS stack, Kerberos, LDAP, SSH and more, about sixteen libraries that a tray program
// showing only the demo, or a command that only reads the stored list, never needs. These are the entry
// points the programs use; each hands its call to the library's own.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace {

constexpr auto libraryName = "libcurl.so.4";

struct Curl {
    decltype(&curl_global_init) globalInit = nullptr;
    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&curl_easy_setopt) easySetopt = nullptr;
    decltype(&curl_easy_perform) easyPerform = nullptr;
    decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&curl_easy_strerror) easyStrerror = nullptr;
    decltype(&curl_share_init) shareInit = nullptr;
    decltype(&curl_share_setopt) shareSetopt = nullptr;
    decltype(&curl_share_cleanup) shareCleanup = nullptr;
    decltype(&curl_slist_append) slistAppend = nullptr;
    decltype(&curl_slist_free_all) slistFreeAll = nullptr;
    decltype(&curl_url) url = nullptr;
    decltype(&curl_url_cleanup) urlCleanup = nullptr;
    decltype(&curl_url_set) urlSet = nullptr;
    decltype(&curl_url_get) urlGet = nullptr;
    decltype(&curl_free) free = nullptr;
    decltype(&curl_getdate) getdate = nullptr;
    bool loaded = false;
};

template<typename Function>
bool find(void *library, const char *name, Function &function)
{
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

Curl open()
{
    Curl curl;
    void *library = dlopen(libraryName, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        std::fprintf(stderr, "domila: the network library could not be opened: %s\n", dlerror());
        return curl;
    }
    curl.loaded = find(library, "curl_global_init", curl.globalInit)
                  && find(library, "curl_easy_init", curl.easyInit)
                  && find(library, "curl_easy_cleanup", curl.easyCleanup)
                  && find(library, "curl_easy_setopt", curl.easySetopt)
                  && find(library, "curl_easy_perform", curl.easyPerform)
                  && find(library, "curl_easy_getinfo", curl.easyGetinfo)
                  && find(library, "curl_easy_strerror", curl.easyStrerror)
                  && find(library, "curl_share_init", curl.shareInit)
                  && find(library, "curl_share_setopt", curl.shareSetopt)
                  && find(library, "curl_share_cleanup", curl.shareCleanup)
                  && find(library, "curl_slist_append", curl.slistAppend)
                  && find(library, "curl_slist_free_all", curl.slistFreeAll)
                  && find(library, "curl_url", curl.url)
                  && find(library, "curl_url_cleanup", curl.urlCleanup)
                  && find(library, "curl_url_set", curl.urlSet)
                  && find(library, "curl_url_get", curl.urlGet)
                  && find(library, "curl_free", curl.free)
                  && find(library, "curl_getdate", curl.getdate);
    if (!curl.loaded)
        std::fprintf(stderr, "domila: the network library %s is too old: %s\n", libraryName, dlerror());
    return curl;
}

// Every entry point goes through here; when the library is missing each one fails the way libcurl itself
// reports running out of memory, which every caller already turns into an error of its own.
const Curl &curl()
{
    static const Curl opened = open();
    return opened;
}

// What the one argument after an option is: an int, a long, a pointer, a function or a file offset.
enum class Argument { integer, number, pointer, function, offset };

template<typename Result, typename Handle, typename Option>
Result passOn(Result (*set)(Handle *, Option, ...), Handle *handle, Option option, Argument argument, va_list arguments)
{
    switch (argument) {
    case Argument::integer:
        return set(handle, option, va_arg(arguments, int));
    case Argument::number:
        return set(handle, option, va_arg(arguments, long));
    case Argument::function:
        return set(handle, option, va_arg(arguments, void (*)()));
    case Argument::offset:
        return set(handle, option, va_arg(arguments, curl_off_t));
    case Argument::pointer:
        break;
    }
    return set(handle, option, va_arg(arguments, void *));
}

// An easy option's number range says what it takes.
Argument argumentOf(CURLoption option)
{
    if (option < CURLOPTTYPE_OBJECTPOINT)
        return Argument::number;
    if (option < CURLOPTTYPE_FUNCTIONPOINT)
        return Argument::pointer;
    if (option < CURLOPTTYPE_OFF_T)
        return Argument::function;
    if (option < CURLOPTTYPE_BLOB)
        return Argument::offset;
    return Argument::pointer;
}

// Sharing takes an int naming the data, the lock functions a function, the user data a pointer.
Argument argumentOf(CURLSHoption option)
{
    if (option == CURLSHOPT_SHARE || option == CURLSHOPT_UNSHARE)
        return Argument::integer;
    if (option == CURLSHOPT_LOCKFUNC || option == CURLSHOPT_UNLOCKFUNC)
        return Argument::function;
    return Argument::pointer;
}

} // namespace

extern "C" {

CURLcode curl_global_init(long flags)
{
    return curl().loaded ? curl().globalInit(flags) : CURLE_FAILED_INIT;
}

CURL *curl_easy_init()
{
    return curl().loaded ? curl().easyInit() : nullptr;
}

void curl_easy_cleanup(CURL *handle)
{
    if (curl().loaded)
        curl().easyCleanup(handle);
}

CURLcode curl_easy_setopt(CURL *handle, CURLoption option, ...)
{
    if (!curl().loaded)
        return CURLE_FAILED_INIT;
    va_list arguments;
    va_start(arguments, option);
    const CURLcode result = passOn(curl().easySetopt, handle, option, argumentOf(option), arguments);
    va_end(arguments);
    return result;
}

CURLcode curl_easy_perform(CURL *handle)
{
    return curl().loaded ? curl().easyPerform(handle) : CURLE_FAILED_INIT;
}

// Every piece of information is written through the one pointer that follows.
CURLcode curl_easy_getinfo(CURL *handle, CURLINFO info, ...)
{
    if (!curl().loaded)
        return CURLE_FAILED_INIT;
    va_list arguments;
    va_start(arguments, info);
    const CURLcode result = curl().easyGetinfo(handle, info, va_arg(arguments, void *));
    va_end(arguments);
    return result;
}

const char *curl_easy_strerror(CURLcode code)
{
    return curl().loaded ? curl().easyStrerror(code) : "the network library could not be opened";
}

CURLSH *curl_share_init()
{
    return curl().loaded ? curl().shareInit() : nullptr;
}

CURLSHcode curl_share_setopt(CURLSH *share, CURLSHoption option, ...)
{
    if (!curl().loaded)
        return CURLSHE_NOT_BUILT_IN;
    va_list arguments;
    va_start(arguments, option);
    const CURLSHcode result = passOn(curl().shareSetopt, share, option, argumentOf(option), arguments);
    va_end(arguments);
    return result;
}

CURLSHcode curl_share_cleanup(CURLSH *share)
{
    return curl().loaded ? curl().shareCleanup(share) : CURLSHE_OK;
}

curl_slist *curl_slist_append(curl_slist *list, const char *text)
{
    return curl().loaded ? curl().slistAppend(list, text) : nullptr;
}

void curl_slist_free_all(curl_slist *list)
{
    if (curl().loaded)
        curl().slistFreeAll(list);
}

CURLU *curl_url()
{
    return curl().loaded ? curl().url() : nullptr;
}

void curl_url_cleanup(CURLU *url)
{
    if (curl().loaded)
        curl().urlCleanup(url);
}

CURLUcode curl_url_set(CURLU *url, CURLUPart part, const char *content, unsigned int flags)
{
    return curl().loaded ? curl().urlSet(url, part, content, flags) : CURLUE_OUT_OF_MEMORY;
}

CURLUcode curl_url_get(CURLU *url, CURLUPart part, char **content, unsigned int flags)
{
    return curl().loaded ? curl().urlGet(url, part, content, flags) : CURLUE_OUT_OF_MEMORY;
}

void curl_free(void *pointer)
{
    if (curl().loaded)
        curl().free(pointer);
}

time_t curl_getdate(const char *text, const time_t *now)
{
    return curl().loaded ? curl().getdate(text, now) : -1;
}

} // extern "C"
