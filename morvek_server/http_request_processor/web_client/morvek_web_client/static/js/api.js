// The server's web API. Every call carries the session cookie that the login sets (Secure,
// HttpOnly, for /api/v1 only); answers are JSON objects that repeat their HTTP status.
'use strict';

var MorvekApi = (function () {
  function ApiError(status, text) {
    this.status = status;
    this.message = text || (status ? 'HTTP ' + status : 'The server cannot be reached');
  }
  ApiError.prototype = Object.create(Error.prototype);

  function call(method, path, body) {
    var options = { method: method, credentials: 'same-origin', headers: {} };
    if (body !== undefined) {
      options.headers['Content-Type'] = 'application/json';
      options.body = JSON.stringify(body);
    }
    return fetch('/api/v1' + path, options).then(function (response) {
      return response.json().catch(function () { return {}; }).then(function (json) {
        if (!response.ok) {
          throw new ApiError(response.status, json.errorText);
        }
        return json;
      });
    }, function () {
      throw new ApiError(0);
    });
  }

  // Each file name as a quoted Content-Disposition value, escaped as browsers escape it.
  function quotedFileName(name) {
    return '"' + name.replace(/"/g, '%22').replace(/\r/g, '%0D').replace(/\n/g, '%0A') + '"';
  }

  function randomBoundary() {
    var bytes = new Uint8Array(16);
    crypto.getRandomValues(bytes);
    return 'MorvekBoundary' + Array.prototype.map.call(bytes, function (b) {
      return (b + 0x100).toString(16).slice(1);
    }).join('');
  }

  // The share route takes the text as a JSON part without a file name and each file as a part
  // with one. A Blob of the parts sends the files from disk as they are.
  function shareBody(boundary, text, files) {
    var parts = ['--' + boundary + '\r\nContent-Disposition: form-data; name="message"\r\n' +
                 'Content-Type: application/json\r\n\r\n' + JSON.stringify({ content: text }) +
                 '\r\n'];
    Array.prototype.forEach.call(files, function (file) {
      parts.push('--' + boundary + '\r\nContent-Disposition: form-data; name="file"; filename=' +
                 quotedFileName(file.name) + '\r\nContent-Type: application/octet-stream\r\n\r\n',
                 file, '\r\n');
    });
    parts.push('--' + boundary + '--\r\n');
    return new Blob(parts);
  }

  // fetch cannot tell how much of a body went out; XMLHttpRequest can.
  function shareFiles(roomId, text, files, onProgress) {
    return new Promise(function (resolve, reject) {
      var boundary = randomBoundary();
      var request = new XMLHttpRequest();
      request.open('POST', '/api/v1/share-files?roomId=' + encodeURIComponent(roomId));
      request.setRequestHeader('Content-Type', 'multipart/form-data; boundary=' + boundary);
      request.upload.onprogress = function (progress) {
        if (progress.lengthComputable) {
          onProgress(progress.loaded, progress.total);
        }
      };
      request.onload = function () {
        var json = {};
        try {
          json = JSON.parse(request.responseText);
        } catch (e) {
          json = {};
        }
        if (request.status === 200) {
          resolve(json);
        } else {
          reject(new ApiError(request.status, json.errorText));
        }
      };
      request.onerror = function () { reject(new ApiError(0)); };
      request.send(shareBody(boundary, text, files));
    });
  }

  return {
    ApiError: ApiError,
    login: function (userName, password) {
      return call('POST', '/login', { userName: userName, password: password });
    },
    logout: function () { return call('POST', '/logout'); },
    status: function () { return call('GET', '/status'); },
    rooms: function () { return call('GET', '/rooms'); },
    users: function () { return call('GET', '/users'); },
    createPrivateRoom: function (userId) {
      return call('POST', '/rooms', { roomType: 0, userId: userId });
    },
    roomPermissions: function (roomId) { return call('GET', '/room-permissions/' + roomId); },
    // The newest messages of the room, at most `limit`; with `beforeId`, those older than it.
    messages: function (roomId, limit, beforeId) {
      return call('GET', '/rooms/' + roomId + '/messages?direction=back&limit=' + limit +
                  (beforeId ? '&cursor=' + beforeId : ''));
    },
    postMessage: function (roomId, content) {
      return call('POST', '/rooms/' + roomId + '/messages', { content: content });
    },
    deleteMessage: function (messageId) { return call('DELETE', '/messages/' + messageId); },
    markRead: function (messageId) { return call('POST', '/messages/' + messageId + '/read'); },
    shareFiles: shareFiles,
    attachmentUrl: function (attachment) {
      return '/api/v1/attachments/' + attachment.attachmentId + '/' +
             encodeURIComponent(attachment.fileName);
    }
  };
})();
